#include "runtime/System.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "runtime/TextFile.h"

namespace rt {

std::string CreateUniqueFile(const std::string& start, const std::string& suffix, int* error) {
  std::vector<char> name(start.begin(), start.end());
  name.insert(name.end(), {'X', 'X', 'X', 'X', 'X', 'X'});
  name.insert(name.end(), suffix.begin(), suffix.end());
  name.push_back('\0');
  // mkstemps creates the file with O_EXCL and mode 0600, so the name is ours
  // from the moment it is known.
  const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (fd < 0) {
    if (error != nullptr) *error = errno;
    return std::string();
  }
  ::close(fd);
  if (error != nullptr) *error = 0;
  return std::string(name.data());
}

bool CreateNewFile(const std::string& path, int* error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (error != nullptr) *error = fd < 0 ? errno : 0;
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool EmptyFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool IsOwnFile(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

bool RemoveFile(const std::string& path) { return !path.empty() && ::unlink(path.c_str()) == 0; }

std::string LibraryFolder(const void* address) {
  Dl_info info{};
  if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr) return std::string();
  return ParentFolder(info.dli_fname);
}

std::string HostName() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return std::string();
  return std::string(name);
}

bool CanRead(const std::string& path) { return !path.empty() && ::access(path.c_str(), R_OK) == 0; }

bool CanWriteFolder(const std::string& path) { return !path.empty() && ::access(path.c_str(), W_OK | X_OK) == 0; }

void* OpenLibrary(const std::string& path, std::string* error) {
  void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr && error != nullptr) {
    const char* text = ::dlerror();
    *error = text != nullptr ? text : "";
  }
  return library;
}

void* LibrarySymbol(void* library, const char* name, std::string* error) {
  ::dlerror();
  void* symbol = library != nullptr ? ::dlsym(library, name) : nullptr;
  if (symbol == nullptr && error != nullptr) {
    const char* text = ::dlerror();
    *error = text != nullptr ? text : "no library";
  }
  return symbol;
}

bool CloseLibrary(void* library) { return library != nullptr && ::dlclose(library) == 0; }

}  // namespace rt
