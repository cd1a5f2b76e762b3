// Files: sequential text reading and writing, copy, delete and queries. File
// faults are raised as Faults: 53 (not found), 75 (access), 76 (path), 57
// (I/O while writing).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/Date.h"
#include "runtime/Export.h"

namespace rt {

// Reads a text file line by line. A line ends at CR LF, at CR or at LF; a
// final Ctrl-Z byte is ignored. Bytes are passed through unchanged. A file
// that is no regular file (a pipe, a terminal) is waited for when it has no
// input yet; opened `stoppable`, a request to stop the run (rt::StopRequest)
// pending or coming while it waits ends the reading: readLine gives false,
// and stopped() says why. Not opened `stoppable`, a request ends such a wait
// as fault 57: a file read whole (the parameter file, an installation file)
// is never taken as shorter than it is. With a limit on the length of a line, a longer
// line is fault 59 naming the file and the line's number, so that a file
// without line ends (a device, a large sparse file) is never read into
// memory whole.
class QUARNEL_API LineReader {
 public:
  LineReader() = default;
  explicit LineReader(const std::string& path);  // opens; faults 53/75
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Opens the file without waiting (not even for the writer of a pipe).
  void open(const std::string& path, bool stoppable = false);
  bool isOpen() const { return fd_ >= 0; }
  // True when no further line can be read.
  bool eof();
  // Reads the next line without its end; false at the end of the file, or
  // when a request to stop ended the reading (a line cut short by it is
  // dropped).
  bool readLine(std::string& line);
  // True once a request to stop ended the reading.
  bool stopped() const { return stopped_; }
  void close();
  // The longest line the reader takes, in bytes (its end not counted); 0,
  // as at the start, for no limit. Kept across open().
  void limitLine(std::size_t bytes) { maxLine_ = bytes; }

 private:
  // Fault 59 when the line read so far is longer than the limit.
  void checkLength(const std::string& line) const;
  bool readWholeLine(std::string& line);
  // Makes at least `n` bytes available from pos_ unless the file ends
  // first; false when fewer remain. A read error is fault 57.
  bool fill(std::size_t n);
  // True when only a final Ctrl-Z, or nothing, is left.
  bool atEnd();

  int fd_ = -1;
  std::string path_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;     // next byte in buffer_
  std::size_t end_ = 0;     // end of the bytes read into buffer_
  bool exhausted_ = false;  // the file has no bytes beyond end_
  bool waits_ = false;      // no regular file: a read may have to wait
  bool stoppable_ = false;
  bool stopped_ = false;
  std::size_t maxLine_ = 0;
  std::int64_t lines_ = 0;  // lines begun so far
};

// Reads all lines of a file (fault 53/75 when it cannot be opened).
QUARNEL_API std::vector<std::string> ReadAllLines(const std::string& path);
// The whole content of a file, bytes unchanged.
QUARNEL_API std::string ReadAllBytes(const std::string& path);

// Writes a text file. Output mode writes into a temporary file beside the
// target and puts it in place at close(), so the target holds either its old
// content or the whole new one; the new file keeps the permissions of the one
// it replaces (a new one takes 0666 less the umask), and a target that is a
// symbolic link stays one: the file it points to is replaced, where
// FollowLinks may follow the link. Append mode adds to the end of the file as it
// goes. Any open, write or close fault is raised (fault 75/76/57).
class QUARNEL_API TextWriter {
 public:
  enum class Mode { Output, Append };
  TextWriter() = default;
  TextWriter(const std::string& path, Mode mode);
  ~TextWriter();  // an Output file not closed is discarded
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  void open(const std::string& path, Mode mode);
  bool isOpen() const { return file_ != nullptr; }
  void write(const std::string& text);
  // The text followed by CR LF.
  void writeLine(const std::string& text);
  // Bytes written so far by this writer.
  std::int64_t written() const { return written_; }
  void close();
  // Drops an Output file without touching the target.
  void discard();

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string tempPath_;
  std::string replaced_;  // the file an Output file replaces at close()
  std::int64_t written_ = 0;
};

// Writes the whole content at once (temporary file and rename, as Output mode).
QUARNEL_API void WriteAllBytes(const std::string& path, const std::string& content);
// Appends the content (creating the file when missing).
QUARNEL_API void AppendAllBytes(const std::string& path, const std::string& content);
// Writes the whole content of a temporary file where it is: the file is
// written over and cut to the content's length, with no copy beside it, no
// rename and no flush to the disk. Only for a file this run made for itself and removes again (a
// result file goes through WriteAllBytes, which survives a crash). A file
// that does not exist is made private (0600); a symbolic link is not
// followed but refused. Faults 75/76 (open), 57 (write).
QUARNEL_API void WriteAllBytesTemporary(const std::string& path, const std::string& content);

// Copies a file: the copy goes to a temporary file in the target's folder and
// is renamed over the target, so a failed copy leaves the target as it was
// and copying a file onto itself loses nothing; the target keeps its
// permissions and its symbolic link, as with WriteAllBytes. With
// NoWiderThanSource the copy has no permission its source lacks (a copy of a
// private 0600 file is no more readable than it). The copy is synced to the
// disk before it is put in place; with Durability::Deferred it is not (a
// reader still never sees half a copy), for a file replaced many times in a
// run and synced once at its end (SyncFile). Faults 53/75/57.
enum class CopyPermissions { Target, NoWiderThanSource };
enum class Durability { Synced, Deferred };
QUARNEL_API void CopyFile(const std::string& source, const std::string& target,
                          CopyPermissions permissions = CopyPermissions::Target,
                          Durability durability = Durability::Synced);
// Puts what was written to the file (the file a symbolic link there points
// to) on the disk; false when it cannot be opened or synced.
QUARNEL_API bool SyncFile(const std::string& path);
// Deletes exactly that path (never a pattern); fault 53 when missing.
QUARNEL_API void DeleteFile(const std::string& path);
QUARNEL_API bool FileExists(const std::string& path);  // a regular file
QUARNEL_API bool PathExists(const std::string& path);  // a file or a folder
QUARNEL_API bool DirectoryExists(const std::string& path);
// Size in bytes; fault 53 when missing.
QUARNEL_API std::int64_t FileLen(const std::string& path);
// Local date and time of the last change of a file; fault 53 when missing.
QUARNEL_API Date FileDateTime(const std::string& path);

// What tells one state of a file from another, for caches of what was read
// from it: the file itself (device and inode, so a file put in place by a
// rename is a new one), its size and the times of its last change of content
// and of status, to the nanosecond.
struct FileState {
  std::uint64_t device = 0, inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSec = 0, modifiedNsec = 0, changedSec = 0, changedNsec = 0;
  bool regular = false;  // a regular file, not a folder or device
  bool operator==(const FileState&) const = default;
};
// The state of the file at `path` now (links followed); false when it cannot
// be looked at (missing, say).
QUARNEL_API bool GetFileState(const std::string& path, FileState& state);
// The folder part of a path ("" when it has none); "/" and "\" both separate.
QUARNEL_API std::string ParentFolder(const std::string& path);
// The file name part of a path.
QUARNEL_API std::string FileName(const std::string& path);
// The file a path names once its symbolic links are followed: the path
// itself when it is no link, else the (possibly not yet existing) file the
// last link points to. A writer that replaces that file keeps every link to
// it. A link is followed only where the kernel would follow it (see
// rt::MayFollowLink: not another user's link in a shared sticky folder);
// such a link, a loop of links or a target that is no Windows-1252 text is
// fault 75.
QUARNEL_API std::string FollowLinks(const std::string& path);
// True when `name` (a name in a folder) is one of the temporary files that a
// writer of the file `fileName` of that folder makes and puts in place or
// removes ("." + fileName + "." + six characters); a run killed while
// writing leaves it behind.
QUARNEL_API bool IsWriterTemporary(const std::string& name, const std::string& fileName);
// The temporary folder: $TMPDIR, else /tmp, without a trailing "/".
QUARNEL_API std::string TempFolder();
// False, with the folder's name as the system gives it in *systemName, when
// the temporary folder's name cannot be held in Windows-1252 (TempFolder()
// is then no path the program can use).
QUARNEL_API bool TempFolderUsable(std::string* systemName = nullptr);

}  // namespace rt
