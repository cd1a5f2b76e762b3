// The operating-system calls the libraries need, as plain functions, so that
// every library asks the system one way: files and folders by path, new files
// of a unique name, symbolic links, the folder a library was loaded from, and
// loading libraries at run time. Nothing here shows a box; what fails says so
// in its result (and in errno, where a call of the system failed).
//
// Paths: every path inside the program is Windows-1252 text, as every other
// text is (a host writes "envío/DATOS.TXT" in its parameter file in that code
// page); the file system names files in UTF-8. These functions are the one
// place where a path meets the system: they take Windows-1252 paths and hand
// the system their UTF-8 names, and what the system gives back (a link's
// target, a folder's entries, the current folder, a library's folder) comes
// back in Windows-1252. Code that hands a path to a library that opens the
// file itself (the compressor) passes it through SystemPath.
//
//   struct stat st;
//   if (rt::FileStatus("envío/DATOS.TXT", st)) ...   // stat("envÃ­o/...")
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Export.h"

namespace rt {

// ---- Paths ---------------------------------------------------------------------

// The name the file system knows a path by: the Windows-1252 text in UTF-8.
QUARNEL_API std::string SystemPath(std::string_view path);
// The Windows-1252 path of a name the system gave (UTF-8). False, with `path`
// left as it was, when the name is not valid UTF-8 or holds a character that
// Windows-1252 cannot hold: such a name cannot be used inside, and is never
// mangled into one with "?".
QUARNEL_API bool InsidePath(std::string_view systemName, std::string& path);

// ---- Files and folders ----------------------------------------------------------

// open(2) of the path: the descriptor, or -1 with errno set. An interrupted
// open (EINTR) is not retried, so that a signal can end a blocked open.
QUARNEL_API int OpenFile(const std::string& path, int flags, mode_t mode = 0666);
// fopen(3) of the path; null with errno set.
QUARNEL_API std::FILE* OpenStream(const std::string& path, const char* mode);
// stat(2) (links followed) and lstat(2) (a link itself); false with errno.
QUARNEL_API bool FileStatus(const std::string& path, struct stat& status);
QUARNEL_API bool LinkStatus(const std::string& path, struct stat& status);
// rename(2): `to` is replaced, a link there too (never followed).
QUARNEL_API bool RenameFile(const std::string& from, const std::string& to);
// The same, but never over a file already at `to`: false with EEXIST then.
QUARNEL_API bool RenameNewFile(const std::string& from, const std::string& to);
// Swaps the two names at once (renameat2 RENAME_EXCHANGE): a reader finds
// one file or the other at each, never none. False when either is missing or
// the file system cannot.
QUARNEL_API bool ExchangeFiles(const std::string& a, const std::string& b);
// Deletes exactly that path (never a pattern, never a folder; a link itself,
// not its target); false when it cannot. Unlike DeleteFile it raises no fault.
QUARNEL_API bool RemoveFile(const std::string& path);
// Makes the folder (mode 0777 less the umask); false with errno when it
// cannot, EEXIST when something is there already.
QUARNEL_API bool MakeFolder(const std::string& path);
// Makes the folder and the parents it lacks; true when it exists afterwards.
QUARNEL_API bool MakeFolders(const std::string& path);
// Removes an empty folder; false when it cannot.
QUARNEL_API bool RemoveFolder(const std::string& path);
// The names in a folder ("." and ".." left out), in no particular order. A
// name that Windows-1252 cannot hold is left out: the program never made it.
QUARNEL_API std::vector<std::string> FolderEntries(const std::string& path);
// The same names, handed one by one to `visit` as the listing meets them,
// with no list of them all (a folder of 100,000 files). `visit` may remove
// the name it is given.
QUARNEL_API void VisitFolderEntries(const std::string& path, const std::function<void(const std::string&)>& visit);
// The target of the symbolic link at `path`; false when it is no link or
// its target cannot be held in Windows-1252.
QUARNEL_API bool ReadLink(const std::string& path, std::string& target);
// The current folder; false when the system does not tell it or it cannot
// be held in Windows-1252.
QUARNEL_API bool CurrentFolder(std::string& folder);
// The path made absolute (from the current folder) with "." and ".."
// resolved as text; the path as given when the current folder is unknown.
QUARNEL_API std::string AbsolutePath(const std::string& path);
// True when both paths name the same file: the same file on disk when both
// exist (links and other spellings included), else the same absolute path
// once "." and ".." and the links of its folders are resolved. Blank paths
// name no file.
QUARNEL_API bool SameFile(const std::string& a, const std::string& b);

// ---- Symbolic links --------------------------------------------------------------

// The rule the kernel applies to links when fs.protected_symlinks is on, so
// that another user's link planted in a shared folder (/tmp) cannot send a
// write elsewhere: the link (its lstat in `link`) at `path` may be followed
// when its folder is not both sticky and writable by all, or when the link
// belongs to this process's user or to the folder's owner.
QUARNEL_API bool MayFollowLink(const std::string& path, const struct stat& link);
// Walks the links at the end of `path` and checks each by MayFollowLink.
// True when none is refused; else false with the refused link's path in
// *refused. A path that is no link, or is missing, is fine.
QUARNEL_API bool LinksMayBeFollowed(const std::string& path, std::string* refused = nullptr);

// ---- New files ------------------------------------------------------------------

// Creates a new, empty file named `start` + six letters or digits chosen at
// random + `suffix` ("/tmp/qrn-" gives "/tmp/qrn-a1B2c3"), exclusively (never
// an existing file or link) and readable and writable by its owner only, and
// closes it. Gives its path, or "" with the system's error number in *error.
QUARNEL_API std::string CreateUniqueFile(const std::string& start, const std::string& suffix = "",
                                         int* error = nullptr);
// The same, left open for reading and writing, with `mode` less the umask:
// the descriptor (-1 with errno), the file's path in `path`.
QUARNEL_API int OpenUniqueFile(const std::string& start, const std::string& suffix, std::string& path,
                               mode_t mode = 0600);
// Creates a new folder named `start` + six characters chosen by the system,
// for this process's user only (mkdtemp); its path, or "" with errno.
QUARNEL_API std::string CreateUniqueFolder(const std::string& start);

// Creates the new, empty file `path`, exclusively (never an existing file or
// link) and readable and writable by its owner only, and closes it. False,
// with the system's error number in *error, when it cannot (EEXIST: the name
// is taken).
QUARNEL_API bool CreateNewFile(const std::string& path, int* error = nullptr);

// Empties the file `path`, creating it readable and writable by its owner
// only when it is missing; never follows a link. False when it cannot.
QUARNEL_API bool EmptyFile(const std::string& path);

// True when `path` is a regular file (not a link) owned by this process's user.
QUARNEL_API bool IsOwnFile(const std::string& path);

// ---- The process and its libraries ---------------------------------------------

// The folder of the executable or shared library that holds `address` (a
// function or object of it), without a trailing "/"; "" when unknown or when
// it cannot be held in Windows-1252.
QUARNEL_API std::string LibraryFolder(const void* address);

// The name of this machine; "" when the system does not tell it.
QUARNEL_API std::string HostName();

// True when this process may read the file (or folder) at `path`.
QUARNEL_API bool CanRead(const std::string& path);
// True when this process may create files in the folder at `path`.
QUARNEL_API bool CanWriteFolder(const std::string& path);

// Loads the shared library at `path` with its symbols kept to itself; null,
// with the system's text in *error, when it cannot be loaded.
QUARNEL_API void* OpenLibrary(const std::string& path, std::string* error = nullptr);
// The address of the symbol `name` of a loaded library; null, with the
// system's text in *error, when it has none.
QUARNEL_API void* LibrarySymbol(void* library, const char* name, std::string* error = nullptr);
// Unloads a library OpenLibrary gave; true when the system did.
QUARNEL_API bool CloseLibrary(void* library);

// ---- The process and its standard descriptors ----

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed, so
// that no file the process opens later takes one of those numbers (and
// receives what is written to standard error). Call first thing.
QUARNEL_API void OpenClosedStandardDescriptors();
// A write to a pipe whose reader has gone fails (EPIPE) instead of ending
// the process.
QUARNEL_API void IgnoreBrokenPipes();
// Writes all of `bytes` to descriptor `fd`, going on after an interrupted or
// partial write; false when the system refuses the rest (a closed
// descriptor, a pipe without a reader, a full disk).
QUARNEL_API bool WriteToDescriptor(int fd, const std::string& bytes);
// fsync(2) of the descriptor: what was written to it is on the disk.
QUARNEL_API bool SyncDescriptor(int fd);
// True when a question can be seen and answered: standard input and standard
// error are terminals and this process is in the foreground process group
// of each (not a job started in the background).
QUARNEL_API bool CanAskOnTerminal();

// ---- Locks ----

// Takes an exclusive lock (flock, without waiting) on the file `path`,
// creating it when missing. The file holds nothing; a file this user owns is
// given mode 0666 whatever the umask, and a file that cannot be opened for
// writing (another user's) is opened for reading, so that a lock file left by
// any user never keeps a later run out. A symbolic link or anything but a
// regular file is refused (ELOOP, EINVAL). Gives the descriptor that holds
// the lock until UnlockFile, or -1 with the system's error number in *error
// (EWOULDBLOCK: another process holds the lock).
QUARNEL_API int LockFile(const std::string& path, int* error = nullptr);
// Gives the lock back and closes its descriptor.
QUARNEL_API void UnlockFile(int descriptor);

// The system's error `number` described in Spanish, as the boxes say it
// ("no queda espacio en el dispositivo").
QUARNEL_API std::string SystemErrorText(int number);

}  // namespace rt
