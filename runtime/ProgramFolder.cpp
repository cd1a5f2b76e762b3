/*
 * Gives the folder that program paths start from: the override when one is set, else the folder of
 * the running executable, which is looked up once and kept. A mutex guards the override, and
 * callers receive a copy of it.
 */
#include "runtime/ProgramFolder.h"

#include <unistd.h>

#include <mutex>

namespace rt {

namespace {

std::mutex folderMutex;
std::string& overrideFolder() {
  static std::string folder;
  return folder;
}

std::string executableFolder() {
  std::string path(4096, '\0');
  // readlink adds no NUL but returns the length, so the text is cut to n bytes: "/opt/app/run"
  // then gives "/opt/app".
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (n <= 0) return ".";
  path.resize(static_cast<std::size_t>(n));
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

std::string ProgramFolder() {
  {
    std::lock_guard<std::mutex> lock(folderMutex);
    if (!overrideFolder().empty()) return overrideFolder();
  }
  static const std::string folder = executableFolder();
  return folder;
}

void setProgramFolder(const std::string& folder) {
  // "/srv/x//" is kept as "/srv/x", while "/" alone stays.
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
