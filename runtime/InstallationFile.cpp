/*
 * Turns an installation file into numbered records, and words the faults that refuse a file or a
 * line. ReadInstallationFile checks the path first, then reads line by line and keeps what the two
 * line tests let through. Its refusals go through RejectInstallationFile, while loaders use
 * RejectInstallationLine with the number kept in the record.
 */
#include "runtime/InstallationFile.h"

#include <utility>

#include "runtime/Fault.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"

namespace rt {

namespace {
// The first character that is neither blank nor tab, npos for none.
std::size_t firstNonBlank(std::string_view line) { return line.find_first_not_of(" \t"); }
}  // namespace

bool IsBlankInstallationLine(std::string_view line) { return firstNonBlank(line) == std::string_view::npos; }

bool IsInstallationComment(std::string_view line) {
  const std::size_t at = firstNonBlank(line);
  return at != std::string_view::npos && line[at] == ';';
}

std::vector<InstallationRecord> ReadInstallationFile(const std::string& path) {
  // A path of blanks alone is refused here, as it gives no name to put in the message.
  if (TrimBlanks(path).empty()) raise(kInvalidCall, "No se ha indicado el fichero.");
  if (DirectoryExists(path)) RejectInstallationFile(path, "es una carpeta, no un fichero");
  if (!FileExists(path)) RejectInstallationFile(path, "no existe el fichero");

  std::vector<InstallationRecord> records;
  try {
    LineReader reader(path);
    std::string line;
    int number = 0;
    while (reader.readLine(line)) {
      // Skipped lines count too: after a comment and a blank line, the first record is number 3,
      // as an editor shows it.
      ++number;
      if (!IsBlankInstallationLine(line) && !IsInstallationComment(line))
        records.push_back(InstallationRecord{number, std::move(line)});
    }
  } catch (const Fault& fault) {
    // Only a reading fault becomes the file's rejection; any other (memory) passes on as itself.
    RejectInstallationFile(path, "no se puede leer el fichero (" + fault.description() + ")");
  }
  return records;
}

std::string InstallationLineError(const std::string& path, int line, const std::string& reason) {
  return path + ", línea " + std::to_string(line) + ": " + reason;
}

void RejectInstallationLine(const std::string& path, int line, const std::string& reason) {
  raise(kInvalidCall, InstallationLineError(path, line, reason));
}

void RejectInstallationFile(const std::string& path, const std::string& reason) {
  raise(kInvalidCall, path + ": " + reason);
}

}  // namespace rt
