#include "runtime/System.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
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

void OpenClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // The lowest free number: this one, as the ones below it are open.
    const int opened = ::open("/dev/null", O_RDWR);
    if (opened >= 0 && opened != fd) ::close(opened);
  }
}

void IgnoreBrokenPipes() { ::signal(SIGPIPE, SIG_IGN); }

bool WriteToDescriptor(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool CanAskOnTerminal() {
  const pid_t group = ::getpgrp();
  return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDERR_FILENO) == 1 && ::tcgetpgrp(STDIN_FILENO) == group &&
         ::tcgetpgrp(STDERR_FILENO) == group;
}

int LockFile(const std::string& path, int* error) {
  auto fail = [&](int number) {
    if (error != nullptr) *error = number;
    return -1;
  };
  // Never a link, and never a wait on a pipe planted under that name.
  constexpr int kOpen = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kOpen, 0666);
  const bool created = fd >= 0;
  if (fd < 0 && errno == EEXIST) {
    fd = ::open(path.c_str(), O_RDWR | kOpen);
    // Another user's lock file: a lock taken through a read-only
    // descriptor keeps other runs out all the same.
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | kOpen);
  }
  if (fd < 0) return fail(errno);
  struct stat st {};
  const int number = ::fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EINVAL;
  if (number != 0) {
    ::close(fd);
    return fail(number);
  }
  if (created || (st.st_uid == ::geteuid() && (st.st_mode & 07777) != 0666)) {
    // Whatever the umask: any user's later run must be able to open it.
    if (::fchmod(fd, 0666) != 0) {
      // A file system without permissions: the lock works all the same.
    }
  }
  int r;
  do r = ::flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  if (r != 0) {
    const int busy = errno;
    ::close(fd);
    return fail(busy);
  }
  if (error != nullptr) *error = 0;
  return fd;
}

void UnlockFile(int descriptor) {
  // Closing the last descriptor of the open file gives the lock back.
  if (descriptor >= 0) ::close(descriptor);
}

std::string SystemErrorText(int number) {
  switch (number) {
    case 0: return "correcto";
    case ENOENT: return "no existe el fichero o la carpeta";
    case EACCES: return "permiso denegado";
    case EPERM: return "operación no permitida";
    case ENOSPC: return "no queda espacio en el dispositivo";
    case EDQUOT: return "se ha superado la cuota de disco";
    case EROFS: return "el sistema de ficheros es de solo lectura";
    case EIO: return "error de entrada/salida";
    case ELOOP: return "es un enlace simbólico, o hay demasiados enlaces simbólicos en la ruta";
    case ENOTDIR: return "una parte de la ruta no es una carpeta";
    case EISDIR: return "es una carpeta";
    case EEXIST: return "el fichero ya existe";
    case EWOULDBLOCK: return "el recurso está ocupado";
    case EBUSY: return "el dispositivo o el recurso está ocupado";
    case EMFILE:
    case ENFILE: return "hay demasiados ficheros abiertos";
    case ENAMETOOLONG: return "el nombre es demasiado largo";
    case EXDEV: return "el destino está en otro sistema de ficheros";
    case EFBIG: return "el fichero es demasiado grande";
    case EINVAL: return "argumento no válido";
    case EBADF: return "descriptor de fichero no válido";
    case EPIPE: return "la tubería no tiene quien la lea";
    case ENOMEM: return "memoria insuficiente";
    case ENXIO: return "no existe el dispositivo o la dirección";
    case ETXTBSY: return "el fichero está en uso";
    default: return "error del sistema número " + std::to_string(number);
  }
}

}  // namespace rt
