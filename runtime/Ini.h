// INI files with the semantics of the Windows profile service: sections and
// keys are found without regard to letter case, blanks around keys and
// values are dropped, a value in matching quotes loses them, a missing file,
// section or key gives the default exactly as passed, and a value is cut to the buffer size
// less one. Writing goes through a temporary file and a rename.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "runtime/Export.h"

namespace rt {

// The value of `key` in `section` of `path`, or `defaultValue` (cut the same
// way) when there is none; at most bufferSize - 1 characters.
QUARNEL_API std::string IniReadString(const std::string& path, const std::string& section, const std::string& key,
                                      const std::string& defaultValue, std::size_t bufferSize = 255);
// The key names of a section in file order (empty for a missing file or
// section). `bufferSize` bounds the names joined with a NUL after each, as the
// service returns them; names beyond it are lost.
QUARNEL_API std::vector<std::string> IniReadKeys(const std::string& path, const std::string& section,
                                                 std::size_t bufferSize = 4096);
// Writes a value (creating file, section or key as needed); false when the
// file cannot be written, or when a part would change the file's structure
// (a line end anywhere, "]" in the section, "=" in the key).
QUARNEL_API bool IniWriteString(const std::string& path, const std::string& section, const std::string& key,
                                const std::string& value);

}  // namespace rt
