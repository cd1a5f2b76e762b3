// The operating-system calls the libraries need, as plain functions, so that
// every library asks the system one way: new files of a unique name, the
// folder a library was loaded from, access to a file, and loading libraries
// at run time. Nothing here shows a box; what fails says so in its result.
#pragma once

#include <string>

#include "runtime/Export.h"

namespace rt {

// Creates a new, empty file named `start` + six characters chosen by the
// system + `suffix` ("/tmp/qrn-" gives "/tmp/qrn-a1B2c3"), exclusively (never
// an existing file or link) and readable and writable by its owner only, and
// closes it. Gives its path, or "" with the system's error number in *error.
QUARNEL_API std::string CreateUniqueFile(const std::string& start, const std::string& suffix = "",
                                         int* error = nullptr);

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

// Deletes exactly that path (never a pattern, never a folder); false when it
// cannot. Unlike DeleteFile it raises no fault.
QUARNEL_API bool RemoveFile(const std::string& path);

// The folder of the executable or shared library that holds `address` (a
// function or object of it), without a trailing "/"; "" when unknown.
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
