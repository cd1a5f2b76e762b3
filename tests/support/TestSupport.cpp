#include "tests/support/TestSupport.h"

#include <grp.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "runtime/System.h"
#include "runtime/TextFile.h"

namespace quarnel::test {

std::string TempRoot() { return rt::TempFolder(); }

bool underCI() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string(ci) == "true";
}

bool asUnprivilegedUser(const std::function<bool()>& check) {
  if (::geteuid() != 0) return check();
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedUser) != 0 || ::setuid(kUnprivilegedUser) != 0) {
      ::_exit(2);
    }
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TempDir::TempDir(Tmpdir tmpdir) {
  path_ = rt::CreateUniqueFolder(TempRoot() + "/quarnel-test-");
  if (tmpdir == Tmpdir::Set && !path_.empty()) {
    if (const char* previous = std::getenv("TMPDIR")) previousTmpdir_ = previous;
    ::setenv("TMPDIR", rt::SystemPath(path_).c_str(), 1);
    setTmpdir_ = true;
  }
}

TempDir::~TempDir() {
  if (setTmpdir_) {
    if (previousTmpdir_) {
      ::setenv("TMPDIR", previousTmpdir_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  std::error_code ignored;
  if (!path_.empty()) {
    const std::filesystem::path path = rt::SystemPath(path_);
    // Give back write permission a test took away, so the folder can go.
    for (auto it = std::filesystem::recursive_directory_iterator(path, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
      if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
      }
    }
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path, ignored);
  }
}

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
  const std::string path = file(name);
  writeFile(path, bytes);
  return path;
}

std::string TempDir::folder(const std::string& name) const {
  const std::string path = file(name);
  std::error_code ignored;
  std::filesystem::create_directories(rt::SystemPath(path), ignored);
  return path;
}

std::string readFile(const std::string& path) {
  std::ifstream in(rt::SystemPath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(rt::SystemPath(path), std::ios::binary | std::ios::trunc) << bytes;
}

bool exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(rt::SystemPath(path), ignored);
}

int faultOf(const std::function<void()>& action) {
  const auto fault = thrownFault(action);
  return fault ? fault->number() : 0;
}

// Only rt::Fault is caught; any other exception passes on to the caller.
std::optional<rt::Fault> thrownFault(const std::function<void()>& action) {
  try {
    action();
  } catch (const rt::Fault& fault) {
    return fault;
  }
  return std::nullopt;
}

std::string sourcePath(const std::string& relative) {
  const std::string root = QUARNEL_SOURCE_DIR;
  return relative.empty() ? root : root + "/" + relative;
}

std::string installPath(const std::string& relative) {
  return sourcePath(relative.empty() ? "install" : "install/" + relative);
}

std::string prnPath(const std::string& file) { return installPath("_PRN/" + file); }

std::string programPath(const std::string& relative) {
  const std::string root = QUARNEL_PROGRAM_DIR;
  return relative.empty() ? root : root + "/" + relative;
}

std::vector<std::string> BoxRecorder::shown() const {
  std::vector<std::string> result;
  for (const auto& box : boxes()) result.push_back(box.title + "|" + box.text);
  return result;
}

std::vector<std::string> BoxRecorder::titles() const {
  std::vector<std::string> result;
  for (const auto& box : boxes()) result.push_back(box.title);
  return result;
}

}  // namespace quarnel::test
