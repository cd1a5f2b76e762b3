// The program folder: the folder of the running executable, without a
// trailing "/". Configuration paths are ProgramFolder() + "/" + sub-folder +
// "/" + file name. Tests may point it elsewhere.
#pragma once

#include <string>

#include "runtime/Export.h"

namespace rt {

QUARNEL_API std::string ProgramFolder();
// Overrides the program folder; an empty text restores the executable's.
QUARNEL_API void setProgramFolder(const std::string& folder);
// ProgramFolder() + "/" + sub + "/" + file (or + "/" + sub when file is empty).
QUARNEL_API std::string ProgramPath(const std::string& sub, const std::string& file = std::string());

}  // namespace rt
