// Reading the "|"-separated installation files (parameter definitions,
// messages, error-file and data-file layouts, object definitions, filing
// layout): plain Windows-1252 text, one record a line. Every loader reads
// them here, so that one rule decides what is a record and every rejection
// names the file and the line.
//
//   for (const rt::InstallationRecord& r : rt::ReadInstallationFile(path)) {
//     auto campos = rt::Split(r.text, '|');
//     if (campos.size() != 2) rt::RejectInstallationLine(path, r.line, "se esperan dos campos");
//   }
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/Export.h"

namespace rt {

// One record line of an installation file.
struct InstallationRecord {
  int line = 0;      // 1-based line number in the file
  std::string text;  // the line as read, without its line end
};

// True for a blank line: empty or only spaces and tabs.
QUARNEL_API bool IsBlankInstallationLine(std::string_view line);
// True for a comment line: its first character other than spaces and tabs is ";".
QUARNEL_API bool IsInstallationComment(std::string_view line);

// The record lines of a file, in order, comment and blank lines left out.
// A file that is not given, is missing, is a folder or cannot be read raises
// fault 5 whose description names it ("<file>: <reason>").
QUARNEL_API std::vector<InstallationRecord> ReadInstallationFile(const std::string& path);

// The text that rejects a line: "<file>, línea <n>: <reason>".
QUARNEL_API std::string InstallationLineError(const std::string& path, int line, const std::string& reason);

// Raises fault 5 rejecting a line, described as InstallationLineError gives.
[[noreturn]] QUARNEL_API void RejectInstallationLine(const std::string& path, int line, const std::string& reason);

// Raises fault 5 about the file as a whole: "<file>: <reason>".
[[noreturn]] QUARNEL_API void RejectInstallationFile(const std::string& path, const std::string& reason);

}  // namespace rt
