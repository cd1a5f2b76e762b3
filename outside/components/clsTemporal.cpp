#include "interfaces/clsTemporal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "runtime/Fault.h"
#include "runtime/TextFile.h"

clsTemporal::clsTemporal() = default;

clsTemporal::~clsTemporal() {
  if (!strNombreFichero_.empty()) ::unlink(strNombreFichero_.c_str());
}

std::string clsTemporal::strNombreFichero() {
  if (!strNombreFichero_.empty()) return strNombreFichero_;
  const std::string folder = rt::TempFolder();
  std::string pattern = folder + "/qrn-XXXXXX";
  // mkstemp creates the file with O_EXCL and mode 0600, so the name is ours
  // from the moment it is known.
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) {
      rt::raise(rt::kPathNotFound, "Path not found: " + folder);
    }
    rt::raise(rt::kPathFileAccess, "Path/File access error: " + folder);
  }
  ::close(fd);
  strNombreFichero_ = pattern;
  return strNombreFichero_;
}
