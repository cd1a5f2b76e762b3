/*
 * Finds the folder that configuration paths start from, and builds those paths. A folder set
 * through setProgramFolder goes before the executable's own, which is looked up once and then
 * kept. The mutex guards only the override.
 */
#include "runtime/ProgramFolder.h"

#include <unistd.h>

#include <mutex>

#include "runtime/CodePage.h"
#include "runtime/System.h"

namespace rt {

namespace {

std::mutex folderMutex;
std::string& overrideFolder() {
  static std::string folder;
  return folder;
}

// The executable's folder as the system names it (UTF-8).
std::string systemExecutableFolder() {
  // readlink writes no ending NUL, so the text is cut to the length returned.
  std::string path(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (n <= 0) return ".";
  path.resize(static_cast<std::size_t>(n));
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

struct ExecutableFolder {
  std::string inside;      // in Windows-1252
  std::string systemName;  // as the system gives it
  bool usable = false;
};

const ExecutableFolder& executableFolder() {
  // The first call fills this static; C++ makes other threads wait meanwhile, so it needs no lock.
  static const ExecutableFolder folder = [] {
    ExecutableFolder f;
    f.systemName = systemExecutableFolder();
    f.usable = InsidePath(f.systemName, f.inside);
    // An inexact name, enough for a message; ProgramFolderUsable still answers false.
    if (!f.usable) f.inside = Utf8ToAnsi(f.systemName);
    return f;
  }();
  return folder;
}

}  // namespace

std::string ProgramFolder() {
  {
    std::lock_guard<std::mutex> lock(folderMutex);
    // The copy is made while the lock is held, as another thread may replace the text.
    if (!overrideFolder().empty()) return overrideFolder();
  }
  return executableFolder().inside;
}

bool ProgramFolderUsable(std::string* systemName) {
  {
    std::lock_guard<std::mutex> lock(folderMutex);
    if (!overrideFolder().empty()) return true;
  }
  if (executableFolder().usable) return true;
  if (systemName != nullptr) *systemName = executableFolder().systemName;
  return false;
}

void setProgramFolder(const std::string& folder) {
  // "/opt/app//" becomes "/opt/app"; a lone "/" stays.
  std::string f = folder;
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  std::lock_guard<std::mutex> lock(folderMutex);
  overrideFolder() = f;
}

std::string ProgramPath(const std::string& sub, const std::string& file) {
  std::string path = ProgramFolder() + "/" + sub;
  if (!file.empty()) path += "/" + file;
  return path;
}

}  // namespace rt
