/*
 * Reads and writes INI files as lists of lines, with no state kept between calls: each call reads
 * the file again. Reading and writing sort lines with the same classifier, so they agree on what
 * is a section or a key. Names match without regard to case, and only the first section of a given
 * name is used.
 */
#include "runtime/Ini.h"

#include "runtime/Fault.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"

namespace rt {

namespace {

// A line's role in an INI file.
struct IniLine {
  enum Kind { Other, Section, Key } kind = Other;
  std::string name;   // section or key name, trimmed
  std::string value;  // key value, trimmed, quotes removed
};

IniLine classify(const std::string& raw) {
  IniLine line;
  const std::string t = TrimBlanks(raw);
  if (t.empty() || t[0] == ';') return line;
  if (t[0] == '[') {
    // A header without its "]" still counts, with the rest of the line as its name.
    const auto close = t.find(']');
    line.kind = IniLine::Section;
    line.name = TrimBlanks(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return line;
  }
  // The first "=" splits the line, so a value may itself hold one: "a=b=c" is key "a" with value
  // "b=c".
  const auto eq = t.find('=');
  if (eq == std::string::npos) return line;
  line.kind = IniLine::Key;
  line.name = TrimBlanks(t.substr(0, eq));
  std::string value = TrimBlanks(t.substr(eq + 1));
  // One matching pair of quotes is removed after trimming, so blanks inside the quotes survive.
  // The size test keeps a lone quote from counting as both ends.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  line.value = value;
  return line;
}

std::vector<std::string> readLines(const std::string& path) {
  // A missing or unreadable file reads as an empty one, so callers fall back to their default or
  // to an empty list.
  if (!FileExists(path)) return {};
  try {
    return ReadAllLines(path);
  } catch (const Fault&) {
    return {};
  }
}

std::string cut(const std::string& s, std::size_t bufferSize) {
  if (bufferSize == 0) return std::string();
  // One place of the buffer is kept for a terminating NUL: with a size of 4, "abcdef" becomes
  // "abc".
  return s.size() > bufferSize - 1 ? s.substr(0, bufferSize - 1) : s;
}

}  // namespace

std::string IniReadString(const std::string& path, const std::string& section, const std::string& key,
                          const std::string& defaultValue, std::size_t bufferSize) {
  bool inSection = false;
  for (const std::string& raw : readLines(path)) {
    const IniLine line = classify(raw);
    if (line.kind == IniLine::Section) {
      // Any header after the matching one ends the search, so a later section of the same name is
      // not seen.
      if (inSection) break;
      inSection = EqualsNoCase(line.name, TrimBlanks(section));
    } else if (inSection && line.kind == IniLine::Key && EqualsNoCase(line.name, TrimBlanks(key))) {
      return cut(line.value, bufferSize);
    }
  }
  return cut(defaultValue, bufferSize);
}

std::vector<std::string> IniReadKeys(const std::string& path, const std::string& section, std::size_t bufferSize) {
  std::vector<std::string> keys;
  bool inSection = false;
  std::size_t used = 0;
  for (const std::string& raw : readLines(path)) {
    const IniLine line = classify(raw);
    if (line.kind == IniLine::Section) {
      if (inSection) break;
      inSection = EqualsNoCase(line.name, TrimBlanks(section));
    } else if (inSection && line.kind == IniLine::Key) {
      // Each name takes its length plus a NUL; the list ends with one more NUL.
      if (used + line.name.size() + 1 + 1 > bufferSize) break;
      // Names "ab" and "cde" need 3 + 4 + 1 = 8 places. With 7 the list ends after "ab"; later
      // names are not tried, even shorter ones.
      used += line.name.size() + 1;
      keys.push_back(line.name);
    }
  }
  return keys;
}

bool IniWriteString(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& value) {
  if (TrimBlanks(section).empty() || TrimBlanks(key).empty()) return false;
  // A line end in any part, a "]" in the section or a "=" in the key would
  // make the file say something else than what was written.
  const auto breaksLine = [](const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; };
  if (breaksLine(section) || breaksLine(key) || breaksLine(value) || section.find(']') != std::string::npos ||
      key.find('=') != std::string::npos) {
    return false;
  }
  try {
    std::vector<std::string> lines;
    // Unlike in reading, a fault here is not taken as an empty file: it leads to the false below
    // before anything is written, so existing content is not replaced by a single entry.
    if (PathExists(path)) lines = ReadAllLines(path);
    const std::string entry = TrimBlanks(key) + "=" + value;
    // The value lines.size() means "section not found yet". That holds through the loop because no
    // line is added or removed until it ends.
    std::size_t sectionStart = lines.size();  // index of the section header
    std::size_t insertAt = lines.size();      // after the section's last key
    bool found = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const IniLine line = classify(lines[i]);
      if (line.kind == IniLine::Section) {
        if (sectionStart != lines.size()) break;
        if (EqualsNoCase(line.name, TrimBlanks(section))) {
          sectionStart = i;
          insertAt = i + 1;
        }
      } else if (sectionStart != lines.size() && line.kind == IniLine::Key) {
        if (EqualsNoCase(line.name, TrimBlanks(key))) {
          // The key keeps the spelling it has in the file, but blanks around "=" go: "Path = x"
          // becomes "Path=y".
          lines[i] = TrimBlanks(lines[i].substr(0, lines[i].find('='))) + "=" + value;
          found = true;
          break;
        }
        // Moves past keys only, so a new entry goes right after the last key and before any blank
        // lines or comments that close the section.
        insertAt = i + 1;
      }
    }
    if (!found) {
      if (sectionStart == lines.size()) {
        lines.push_back("[" + TrimBlanks(section) + "]");
        lines.push_back(entry);
      } else {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
      }
    }
    std::string content;
    // The whole file is rewritten, so every line ends in CR LF whatever it ended in before.
    for (const std::string& line : lines) content += line + "\r\n";
    WriteAllBytes(path, content);
    return true;
  } catch (const Fault&) {
    return false;
  }
}

}  // namespace rt
