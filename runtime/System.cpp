/*
 * Wraps the system calls for files, links, libraries, descriptors and locks. Paths come in as
 * Windows-1252 and are converted at each call, while names the system gives back pass through
 * InsidePath, which fails for one that cannot be held exactly. Failure is told by the return
 * value, and several callers then read errno, so nothing that may change it should come between.
 * The path helpers build on one another: SameFile on AbsolutePath and resolvedPath,
 * LinksMayBeFollowed on ReadLink and MayFollowLink.
 */
#include "runtime/System.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "runtime/CodePage.h"
#include "runtime/TextFile.h"

namespace rt {

// ---- Paths ---------------------------------------------------------------------

std::string SystemPath(std::string_view path) { return AnsiToUtf8(path); }

bool InsidePath(std::string_view systemName, std::string& path) { return Utf8ToAnsiExact(systemName, path); }

// ---- Files and folders ----------------------------------------------------------

int OpenFile(const std::string& path, int flags, mode_t mode) {
  // O_CLOEXEC is added whatever flags the caller gives, so programs started later do not inherit
  // the descriptor.
  return ::open(SystemPath(path).c_str(), flags | O_CLOEXEC, mode);
}

std::FILE* OpenStream(const std::string& path, const char* mode) {
  // "e": the descriptor is not handed to programs this process starts.
  const std::string withCloseOnExec = std::string(mode) + "e";
  return std::fopen(SystemPath(path).c_str(), withCloseOnExec.c_str());
}

bool FileStatus(const std::string& path, struct stat& status) {
  // stat follows links, so this describes the file at the end of the chain; a dangling link gives
  // false.
  return !path.empty() && ::stat(SystemPath(path).c_str(), &status) == 0;
}

bool LinkStatus(const std::string& path, struct stat& status) {
  // lstat describes the link itself, which the link checks below depend on.
  return !path.empty() && ::lstat(SystemPath(path).c_str(), &status) == 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
  return ::rename(SystemPath(from).c_str(), SystemPath(to).c_str()) == 0;
}

bool RenameNewFile(const std::string& from, const std::string& to) {
  // The test for an existing target and the rename are one step in the kernel, so no file made in
  // between is replaced; a taken name fails with EEXIST.
  return ::renameat2(AT_FDCWD, SystemPath(from).c_str(), AT_FDCWD, SystemPath(to).c_str(), RENAME_NOREPLACE) == 0;
}

bool ExchangeFiles(const std::string& a, const std::string& b) {
  // Both names must exist. They swap in one step, so neither is missing at any moment.
  return ::renameat2(AT_FDCWD, SystemPath(a).c_str(), AT_FDCWD, SystemPath(b).c_str(), RENAME_EXCHANGE) == 0;
}

bool RemoveFile(const std::string& path) { return !path.empty() && ::unlink(SystemPath(path).c_str()) == 0; }

bool MakeFolder(const std::string& path) { return !path.empty() && ::mkdir(SystemPath(path).c_str(), 0777) == 0; }

bool MakeFolders(const std::string& path) {
  if (path.empty()) return false;
  struct stat st {};
  // What is already there decides: a folder is success, anything else under that name is failure.
  if (FileStatus(path, st)) return S_ISDIR(st.st_mode);
  const std::string parent = ParentFolder(path);
  // Parents come first: with only "/a" present, "/a/b/c" makes "/a/b" and then itself. The
  // comparison with path stops the recursion where a parent is the path itself.
  if (!parent.empty() && parent != path && !MakeFolders(parent)) return false;
  // Another process may make it meanwhile: what counts is that it is there.
  return MakeFolder(path) || (errno == EEXIST && FileStatus(path, st) && S_ISDIR(st.st_mode));
}

bool RemoveFolder(const std::string& path) { return !path.empty() && ::rmdir(SystemPath(path).c_str()) == 0; }

std::vector<std::string> FolderEntries(const std::string& path) {
  std::vector<std::string> names;
  VisitFolderEntries(path, [&](const std::string& name) { names.push_back(name); });
  return names;
}

void VisitFolderEntries(const std::string& path, const std::function<void(const std::string&)>& visit) {
  DIR* folder = ::opendir(SystemPath(path).c_str());
  // A folder that cannot be opened looks the same to the caller as an empty one.
  if (folder == nullptr) return;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::string inside;
    // An entry whose name has no exact form inside the program is passed over, since no path built
    // from it would find the file again.
    if (InsidePath(name, inside)) visit(inside);
  }
  ::closedir(folder);
}

bool ReadLink(const std::string& path, std::string& target) {
  std::string link(4096, '\0');
  const ssize_t n = ::readlink(SystemPath(path).c_str(), link.data(), link.size());
  // readlink cuts a long target without saying so, so a full buffer counts as failure; 4095 bytes
  // is the longest target accepted.
  if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return false;
  link.resize(static_cast<std::size_t>(n));
  return InsidePath(link, target);
}

bool CurrentFolder(std::string& folder) {
  std::vector<char> buffer(4096);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    // Only a buffer too small is worth another try. It doubles from 4096 bytes, and the search
    // gives up once 2 MiB is not enough either.
    if (errno != ERANGE || buffer.size() > (1u << 20)) return false;
    buffer.resize(buffer.size() * 2);
  }
  return InsidePath(buffer.data(), folder);
}

namespace {

// "." and ".." of an absolute path resolved as text, repeated "/" as one.
std::string lexicallyNormal(const std::string& path) {
  // "/a//b/../c/" leaves the parts "a" and "c" and gives "/a/c/": the final "/" is kept.
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    const std::string part = path.substr(start, slash - start);
    if (part == "..") {
      // A ".." at the root has nothing to remove and is dropped, so "/../a" gives "/a".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = slash + 1;
  }
  std::string normal;
  for (const std::string& part : parts) normal += "/" + part;
  if (normal.empty()) normal = "/";
  if (path.size() > 1 && path.back() == '/' && normal != "/") normal += "/";
  return normal;
}

// The path with the links of its existing folders resolved (the deepest
// folder that exists, by realpath) and the rest kept as text.
std::string resolvedPath(const std::string& absolute) {
  // Names move from the end of head to the front of tail until realpath accepts head. If "/data/l"
  // links to "/srv" and "new" does not exist, "/data/l/new/x" splits into "/data/l" and "new/x"
  // and gives "/srv/new/x".
  std::string head = absolute;
  std::string tail;
  for (;;) {
    char* real = ::realpath(SystemPath(head).c_str(), nullptr);
    if (real != nullptr) {
      std::string inside;
      const bool ok = InsidePath(real, inside);
      ::free(real);
      // A real name that cannot be held inside the program leaves the path as it came.
      if (!ok) return absolute;
      if (tail.empty()) return inside;
      return lexicallyNormal((inside == "/" ? std::string() : inside) + "/" + tail);
    }
    const std::size_t slash = head.find_last_of('/');
    if (slash == std::string::npos || head == "/") return absolute;
    tail = tail.empty() ? head.substr(slash + 1) : head.substr(slash + 1) + "/" + tail;
    head = slash == 0 ? "/" : head.substr(0, slash);
  }
}

}  // namespace

std::string AbsolutePath(const std::string& path) {
  if (path.empty()) return path;
  if (path.front() == '/') return lexicallyNormal(path);
  std::string folder;
  // Without a known current folder the relative path is returned unchanged, so the result is not
  // always absolute.
  if (!CurrentFolder(folder)) return path;
  return lexicallyNormal(folder + "/" + path);
}

bool SameFile(const std::string& a, const std::string& b) {
  // A blank path names no file, so it equals nothing, not even another blank one.
  if (a.find_first_not_of(" \t") == std::string::npos || b.find_first_not_of(" \t") == std::string::npos) {
    return false;
  }
  struct stat sa {};
  struct stat sb {};
  // Device and inode together identify a file, so two hard links, or a link and its target, count
  // as the same. Names are compared only when at least one of the files cannot be looked at, such
  // as an output not yet made.
  if (FileStatus(a, sa) && FileStatus(b, sb)) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  return resolvedPath(AbsolutePath(a)) == resolvedPath(AbsolutePath(b));
}

// ---- Symbolic links --------------------------------------------------------------

bool MayFollowLink(const std::string& path, const struct stat& link) {
  // Anything that is not a link, and a link of the user running the program, passes without a look
  // at the folder.
  if (!S_ISLNK(link.st_mode) || link.st_uid == ::geteuid()) return true;
  std::string folder = ParentFolder(path);
  if (folder.empty()) folder = ".";
  struct stat parent {};
  if (!FileStatus(folder, parent)) return false;
  // Both bits must be set, as on a temporary folder of mode 1777. There another user's link is
  // followed only when it belongs to the folder's owner.
  const bool shared = (parent.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
  return !shared || parent.st_uid == link.st_uid;
}

bool LinksMayBeFollowed(const std::string& start, std::string* refused) {
  std::string path = start;
  // One link of the chain is judged per turn, and the limit ends a chain that runs in a circle.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (!LinkStatus(path, st) || !S_ISLNK(st.st_mode)) return true;
    if (!MayFollowLink(path, st)) {
      if (refused != nullptr) *refused = path;
      return false;
    }
    std::string target;
    if (!ReadLink(path, target)) return true;
    const std::string folder = ParentFolder(path);
    // A relative target counts from the link's own folder: "/a/b/l" pointing to "c" continues at
    // "/a/b/c".
    path = (target.front() == '/' || folder.empty()) ? target : folder + "/" + target;
  }
  return true;
}

// ---- New files ------------------------------------------------------------------

int OpenUniqueFile(const std::string& start, const std::string& suffix, std::string& path, mode_t mode) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  // Each thread has its own generator, so drawing letters needs no lock.
  thread_local std::mt19937_64 random{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
  // O_EXCL: the name is ours from the moment the file exists; the mode is
  // applied by the system, less the umask.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::string chosen(6, ' ');
    // The size less one leaves out the ending NUL of kLetters, so only its 62 letters and digits
    // are drawn.
    for (char& c : chosen) c = kLetters[random() % (sizeof kLetters - 1)];
    const int fd = OpenFile(start + chosen + suffix, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
    if (fd >= 0) {
      path = start + chosen + suffix;
      return fd;
    }
    // Only a name already taken is worth another draw; a missing folder or a full disk would fail
    // every time. The caller finds the reason in errno.
    if (errno != EEXIST) return -1;
  }
  return -1;
}

std::string CreateUniqueFile(const std::string& start, const std::string& suffix, int* error) {
  std::string path;
  const int fd = OpenUniqueFile(start, suffix, path);
  // errno is read straight after the failed open, before another call can change it.
  if (error != nullptr) *error = fd < 0 ? errno : 0;
  if (fd < 0) return std::string();
  ::close(fd);
  return path;
}

std::string CreateUniqueFolder(const std::string& start) {
  std::string pattern = SystemPath(start) + "XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return std::string();
  // mkdtemp fills in the six X with plain ASCII characters, which are the same bytes in both
  // encodings, so they can be added to start as it was given.
  return start + pattern.substr(pattern.size() - 6);
}

bool CreateNewFile(const std::string& path, int* error) {
  // O_EXCL makes creation fail on an existing name, and mode 0600 leaves the file to its owner
  // alone.
  const int fd = OpenFile(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
  if (error != nullptr) *error = fd < 0 ? errno : 0;
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool EmptyFile(const std::string& path) {
  // An existing file is emptied in place and keeps its owner and mode; 0600 applies only to one
  // created here. A link as the last part of the path makes the open fail.
  const int fd = OpenFile(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool IsOwnFile(const std::string& path) {
  struct stat st {};
  // The link itself is examined, so a link to one's own file does not count as an own file.
  return LinkStatus(path, st) && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

// ---- The process and its libraries ---------------------------------------------

std::string LibraryFolder(const void* address) {
  Dl_info info{};
  // dladdr returns 0 on failure, the reverse of most calls here.
  if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr) return std::string();
  std::string path;
  if (!InsidePath(info.dli_fname, path)) return std::string();
  return ParentFolder(path);
}

std::string HostName() {
  // The array starts zeroed and gethostname is told of one byte less, so a name that fills it
  // still ends in NUL.
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return std::string();
  return std::string(name);
}

bool CanRead(const std::string& path) { return !path.empty() && ::access(SystemPath(path).c_str(), R_OK) == 0; }

bool CanWriteFolder(const std::string& path) {
  // Making or removing an entry needs both write and search permission on the folder.
  return !path.empty() && ::access(SystemPath(path).c_str(), W_OK | X_OK) == 0;
}

void* OpenLibrary(const std::string& path, std::string* error) {
  // RTLD_NOW resolves every function at once, so one that is lacking fails here and not in
  // mid-run. RTLD_LOCAL keeps the library's symbols from those loaded later.
  void* library = ::dlopen(SystemPath(path).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr && error != nullptr) {
    const char* text = ::dlerror();
    *error = text != nullptr ? Utf8ToAnsi(text) : "";
  }
  return library;
}

// An older error is cleared first, so that the text read after a failed lookup belongs to this
// one. A null library skips dlsym and is described as "no library".
void* LibrarySymbol(void* library, const char* name, std::string* error) {
  ::dlerror();
  void* symbol = library != nullptr ? ::dlsym(library, name) : nullptr;
  if (symbol == nullptr && error != nullptr) {
    const char* text = ::dlerror();
    *error = text != nullptr ? Utf8ToAnsi(text) : "no library";
  }
  return symbol;
}

bool CloseLibrary(void* library) { return library != nullptr && ::dlclose(library) == 0; }

void OpenClosedStandardDescriptors() {
  // A closed number would go to the next file opened, and text meant for standard error would land
  // in that file. Going upwards matters: with 0 and 2 closed, the first open takes 0 and the
  // second takes 2.
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // The lowest free number: this one, as the ones below it are open.
    const int opened = ::open("/dev/null", O_RDWR);
    if (opened >= 0 && opened != fd) ::close(opened);
  }
}

// Writing to a pipe whose reader has gone then fails with EPIPE instead of ending the process.
void IgnoreBrokenPipes() { ::signal(SIGPIPE, SIG_IGN); }

bool WriteToDescriptor(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A write may take only part of the bytes: if 60 of 100 went out, the next one starts at byte
    // 60. After a false return some bytes may already be written, which is why Journal::Append
    // truncates its file.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool SyncDescriptor(int fd) {
  int r;
  // A signal may interrupt the sync, which is then started again; any other failure leaves its
  // errno for Journal::Finish to keep.
  do r = ::fsync(fd);
  while (r != 0 && errno == EINTR);
  return r == 0;
}

bool CanAskOnTerminal() {
  const pid_t group = ::getpgrp();
  // A process in the background would be stopped by the system on reading the terminal, so having
  // a terminal is not enough: its foreground group must be ours.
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
  const std::string name = SystemPath(path);
  // Exclusive creation comes first because its success tells that the file is new, which decides
  // below whether its mode is set.
  int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | kOpen, 0666);
  const bool created = fd >= 0;
  if (fd < 0 && errno == EEXIST) {
    fd = ::open(name.c_str(), O_RDWR | kOpen);
    // Another user's lock file: a lock taken through a read-only
    // descriptor keeps other runs out all the same.
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) fd = ::open(name.c_str(), O_RDONLY | kOpen);
  }
  if (fd < 0) return fail(errno);
  struct stat st {};
  // The checks use the open descriptor, not the name, so they concern the very file that will be
  // locked. Anything but a regular file is refused with EINVAL.
  const int number = ::fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EINVAL;
  if (number != 0) {
    ::close(fd);
    return fail(number);
  }
  // Under umask 022 a new file starts as 0644 and is widened to 0666. Another user's file is left
  // alone, as only its owner may change the mode.
  if (created || (st.st_uid == ::geteuid() && (st.st_mode & 07777) != 0666)) {
    // Whatever the umask: any user's later run must be able to open it.
    if (::fchmod(fd, 0666) != 0) {
      // A file system without permissions: the lock works all the same.
    }
  }
  int r;
  // LOCK_NB returns at once with EWOULDBLOCK when the lock is held. The lock belongs to the open
  // file, not the process, so a second LockFile on the same path fails within one process too.
  do r = ::flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  if (r != 0) {
    // Kept before the close, which may change errno.
    const int busy = errno;
    ::close(fd);
    return fail(busy);
  }
  if (error != nullptr) *error = 0;
  // The lock lasts while this descriptor is open, so the caller keeps it and hands it to
  // UnlockFile; the file itself stays on the disk.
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
    // On Linux this is the same number as EAGAIN, so a separate case for that name would not
    // compile. It is what LockFile reports for a lock already held.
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
