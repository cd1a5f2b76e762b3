// The program folder: the folder of the running executable, without a
// trailing "/", in Windows-1252 as every path inside the program. Configuration paths are ProgramFolder() + "/" +
// sub-folder +
// "/" + file name. Tests may point it elsewhere.
#pragma once

#include <string>

#include "runtime/Export.h"

namespace rt {

QUARNEL_API std::string ProgramFolder();
// False, with the folder's name as the system gives it in *systemName, when
// the executable's folder cannot be held in Windows-1252: ProgramFolder() is
// then no path the program can use, and start-up stops.
QUARNEL_API bool ProgramFolderUsable(std::string* systemName = nullptr);
// Overrides the program folder; an empty text restores the executable's.
QUARNEL_API void setProgramFolder(const std::string& folder);
// ProgramFolder() + "/" + sub + "/" + file (or + "/" + sub when file is empty).
QUARNEL_API std::string ProgramPath(const std::string& sub, const std::string& file = std::string());

}  // namespace rt
