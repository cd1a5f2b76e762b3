#include "runtime/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "runtime/CodePage.h"
#include "runtime/Fault.h"
#include "runtime/Signals.h"
#include "runtime/System.h"

namespace rt {

namespace {

[[noreturn]] void raiseOpen(int error, const std::string& path, bool reading) {
  switch (error) {
    case ENOENT:
      if (reading) raise(kFileNotFound, faultDescription(kFileNotFound) + ": " + path);
      raise(kPathNotFound, faultDescription(kPathNotFound) + ": " + path);
    case ENOTDIR: raise(kPathNotFound, faultDescription(kPathNotFound) + ": " + path);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    default: raise(kPathFileAccess, faultDescription(kPathFileAccess) + ": " + path);
  }
}

[[noreturn]] void raiseWrite(const std::string& path) { raise(kDeviceIO, faultDescription(kDeviceIO) + ": " + path); }

// The writers' temporary files: "." + the target's name + "." + the six
// characters the system chooses, in the target's folder.
std::string temporaryStart(const std::string& replaced) {
  std::string folder = ParentFolder(replaced);
  if (folder.empty()) folder = ".";
  return folder + "/." + FileName(replaced) + ".";
}

// A temporary file beside the file `target` names (links followed, see
// FollowLinks; `replaced` receives that file's path), created exclusively with
// the permissions of the file it will replace, or the creation mode of a new
// file when there is none: a private 0600 file stays private. The file gets
// no permission beyond the bits of `most`.
std::FILE* openTempBeside(const std::string& target, std::string& tempPath, std::string& replaced,
                          mode_t most = 07777) {
  if (DirectoryExists(target)) raise(kPathFileAccess, faultDescription(kPathFileAccess) + ": " + target);
  replaced = FollowLinks(target);
  struct stat st {};
  const bool exists = FileStatus(replaced, st) && S_ISREG(st.st_mode);
  // A new file takes 0666 less the umask (the system applies it); one that
  // replaces a file takes that file's mode.
  std::string pattern;
  const int fd = OpenUniqueFile(temporaryStart(replaced), "", pattern, exists ? 0600 : 0666);
  if (fd < 0) raiseOpen(errno, target, false);
  if (exists) {
    // The owner and group too, where the process may give them (as root);
    // elsewhere the file stays the writer's, with the same permission bits.
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
      // Not allowed: the permissions below still hold.
    }
    ::fchmod(fd, st.st_mode & 07777 & most);
  } else if ((most & 07777) != 07777) {
    struct stat made {};
    if (::fstat(fd, &made) == 0) ::fchmod(fd, made.st_mode & 07777 & most);
  }
  std::FILE* f = ::fdopen(fd, "wb");
  if (!f) {
    ::close(fd);
    RemoveFile(pattern);
    raiseOpen(errno, target, false);
  }
  tempPath = pattern;
  return f;
}

// Closes the temporary file (synced first unless Deferred) and renames it
// over the target. A Deferred file takes the target's place by swapping the
// two names and removing the old file: a rename over a file makes some file
// systems (ext4) write the new file out at once, which a file replaced
// many times a run and synced at its end need not (a crash before the sync
// may leave either content, or none).
void commitTemp(std::FILE* f, const std::string& tempPath, const std::string& target,
                Durability durability = Durability::Synced) {
  const bool flushed = std::fflush(f) == 0 && (durability == Durability::Deferred || ::fsync(::fileno(f)) == 0);
  const bool closed = std::fclose(f) == 0;
  if (flushed && closed && durability == Durability::Deferred && ExchangeFiles(tempPath, target)) {
    RemoveFile(tempPath);  // the old file, under the temporary name now
    return;
  }
  if (!flushed || !closed || !RenameFile(tempPath, target)) {
    RemoveFile(tempPath);
    raiseWrite(target);
  }
}

// Output is buffered, so a full disk may show only at the later flush or close. A failure leaves
// the stream open for its owner to clean up.
void writeAll(std::FILE* f, const std::string& data, const std::string& target) {
  if (!data.empty() && std::fwrite(data.data(), 1, data.size(), f) != data.size()) {
    raiseWrite(target);
  }
}

}  // namespace

// ---- LineReader ----

namespace {
constexpr std::size_t kReadChunk = 64 * 1024;
}  // namespace

LineReader::LineReader(const std::string& path) { open(path); }

LineReader::~LineReader() { close(); }

void LineReader::open(const std::string& path, bool stoppable) {
  close();
  if (DirectoryExists(path)) raise(kPathFileAccess, faultDescription(kPathFileAccess) + ": " + path);
  // Never blocks here, not even on a pipe without a writer: a read that has
  // to wait for input waits in fill(), where a request to stop can end it.
  fd_ = OpenFile(path, O_RDONLY | O_NONBLOCK);
  if (fd_ < 0) raiseOpen(errno, path, true);
  struct stat st {};
  waits_ = ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode);
  stoppable_ = stoppable;
  path_ = path;
  buffer_.resize(kReadChunk);
  lines_ = 0;
}

void LineReader::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_.clear();
  buffer_.clear();
  pos_ = end_ = 0;
  exhausted_ = false;
  stopped_ = false;
  lines_ = 0;
}

bool LineReader::fill(std::size_t n) {
  while (end_ - pos_ < n) {
    if (exhausted_ || fd_ < 0) return false;
    if (pos_ > 0) {
      // Keeps the bytes not yet used at the start of the buffer.
      std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(pos_),
                buffer_.begin() + static_cast<std::ptrdiff_t>(end_), buffer_.begin());
      end_ -= pos_;
      pos_ = 0;
    }
    if (waits_ && !WaitForInput(fd_, StopRequest::Cancel)) {
      if (!stoppable_) {
        // A file the run cannot do without (the parameter file, say) is not
        // read to its end: its lines so far are no file at all.
        raise(kDeviceIO, faultDescription(kDeviceIO) + ": " + path_ +
                             " (la lectura esperaba datos y se detuvo a petición de parar)");
      }
      // A request to stop came while the read waited: nothing more is read.
      stopped_ = true;
      exhausted_ = true;
      return false;
    }
    const ssize_t got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      raiseWrite(path_);
    }
    if (got == 0) exhausted_ = true;
    end_ += static_cast<std::size_t>(got);
  }
  return true;
}

bool LineReader::atEnd() {
  // Two bytes are needed to tell a final Ctrl-Z from one inside the text, which is kept as data. A
  // single other byte left over still counts as data.
  if (!fill(2)) {
    // A Ctrl-Z that ends the file is not data.
    if (end_ - pos_ == 1 && buffer_[pos_] == 0x1A) pos_ = end_;
    return pos_ == end_;
  }
  return false;
}

bool LineReader::eof() { return atEnd(); }

bool LineReader::readLine(std::string& line) {
  const bool read = readWholeLine(line);
  if (stopped_) {
    // A line cut short by a request to stop is no line.
    line.clear();
    return false;
  }
  return read;
}

void LineReader::checkLength(const std::string& line) const {
  if (maxLine_ == 0 || line.size() <= maxLine_) return;
  raise(kBadRecordLength, "La línea " + std::to_string(lines_) + " del fichero " + path_ + " tiene más de " +
                              std::to_string(maxLine_) + " bytes: no es un registro y no se lee.");
}

bool LineReader::readWholeLine(std::string& line) {
  line.clear();
  if (atEnd()) return false;
  ++lines_;
  for (;;) {
    const char* begin = buffer_.data() + pos_;
    const std::size_t count = end_ - pos_;
    // The first CR or LF of the bytes in hand.
    const char* stop = static_cast<const char*>(std::memchr(begin, '\n', count));
    const std::size_t before = stop ? static_cast<std::size_t>(stop - begin) : count;
    if (const void* cr = std::memchr(begin, '\r', before)) stop = static_cast<const char*>(cr);
    if (stop) {
      line.append(begin, static_cast<std::size_t>(stop - begin));
      checkLength(line);
      pos_ += static_cast<std::size_t>(stop - begin) + 1;
      if (*stop == '\r' && fill(1) && buffer_[pos_] == '\n') ++pos_;
      return true;
    }
    // No line end in hand: the last byte stays, as it may be a final Ctrl-Z.
    line.append(begin, count - 1);
    checkLength(line);
    pos_ = end_ - 1;
    if (atEnd()) return true;
    if (exhausted_ && end_ - pos_ == 1) {
      // The file ends in that byte.
      line += buffer_[pos_++];
      checkLength(line);
      return true;
    }
  }
}

std::vector<std::string> ReadAllLines(const std::string& path) {
  LineReader reader(path);
  std::vector<std::string> lines;
  std::string line;
  while (reader.readLine(line)) lines.push_back(line);
  return lines;
}

std::string ReadAllBytes(const std::string& path) {
  if (DirectoryExists(path)) raise(kPathFileAccess, faultDescription(kPathFileAccess) + ": " + path);
  std::FILE* f = OpenStream(path, "rb");
  if (!f) raiseOpen(errno, path, true);
  std::string content;
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) content.append(buffer, n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) raise(kDeviceIO, faultDescription(kDeviceIO) + ": " + path);
  return content;
}

// ---- TextWriter ----

TextWriter::TextWriter(const std::string& path, Mode mode) { open(path, mode); }

TextWriter::~TextWriter() { discard(); }

void TextWriter::open(const std::string& path, Mode mode) {
  discard();
  path_ = path;
  written_ = 0;
  if (mode == Mode::Output) {
    file_ = openTempBeside(path, tempPath_, replaced_);
  } else {
    if (DirectoryExists(path)) raise(kPathFileAccess, faultDescription(kPathFileAccess) + ": " + path);
    file_ = OpenStream(path, "ab");
    if (!file_) raiseOpen(errno, path, false);
    tempPath_.clear();
  }
}

void TextWriter::write(const std::string& text) {
  if (!file_) raise(kBadFileName);
  writeAll(file_, text, path_);
  written_ += static_cast<std::int64_t>(text.size());
}

void TextWriter::writeLine(const std::string& text) { write(text + "\r\n"); }

void TextWriter::close() {
  if (!file_) return;
  std::FILE* f = file_;
  // Both members are cleared before the commit, which uses up the stream and may raise. The
  // destructor's discard then finds nothing to close or delete a second time.
  file_ = nullptr;
  if (!tempPath_.empty()) {
    const std::string temp = tempPath_;
    tempPath_.clear();
    commitTemp(f, temp, replaced_);
  } else if (std::fclose(f) != 0) {
    raiseWrite(path_);
  }
}

void TextWriter::discard() {
  if (!file_) return;
  std::fclose(file_);
  file_ = nullptr;
  if (!tempPath_.empty()) RemoveFile(tempPath_);
  tempPath_.clear();
}

void WriteAllBytes(const std::string& path, const std::string& content) {
  TextWriter writer(path, TextWriter::Mode::Output);
  writer.write(content);
  // Without this call the destructor would discard the new content. If write raises, that same
  // discard keeps the old file.
  writer.close();
}

void AppendAllBytes(const std::string& path, const std::string& content) {
  TextWriter writer(path, TextWriter::Mode::Append);
  writer.write(content);
  writer.close();
}

void WriteAllBytesTemporary(const std::string& path, const std::string& content) {
  if (DirectoryExists(path)) raise(kPathFileAccess, faultDescription(kPathFileAccess) + ": " + path);
  // Written over from the start and cut to its new length after, not
  // emptied first: a file emptied and written again is written out to the
  // disk at its close on some file systems (ext4), which a file that lives
  // for a moment does not need.
  const int fd = OpenFile(path, O_WRONLY | O_CREAT | O_NOFOLLOW, 0600);
  if (fd < 0) raiseOpen(errno, path, false);
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      raiseWrite(path);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::ftruncate(fd, static_cast<off_t>(content.size())) != 0) {
    ::close(fd);
    raiseWrite(path);
  }
  if (::close(fd) != 0) raiseWrite(path);
}

// ---- files ----

void CopyFile(const std::string& source, const std::string& target, CopyPermissions permissions,
              Durability durability) {
  if (DirectoryExists(source)) raise(kPathFileAccess, faultDescription(kPathFileAccess) + ": " + source);
  std::FILE* in = OpenStream(source, "rb");
  if (!in) raiseOpen(errno, source, true);
  std::string tempPath;
  std::string replaced;
  std::FILE* out = nullptr;
  try {
    mode_t most = 07777;
    if (permissions == CopyPermissions::NoWiderThanSource) {
      struct stat st {};
      if (::fstat(::fileno(in), &st) != 0) raise(kDeviceIO, faultDescription(kDeviceIO) + ": " + source);
      most = st.st_mode & 07777;
    }
    out = openTempBeside(target, tempPath, replaced, most);
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
      if (std::fwrite(buffer, 1, n, out) != n) raiseWrite(target);
    }
    if (std::ferror(in)) raise(kDeviceIO, faultDescription(kDeviceIO) + ": " + source);
    std::fclose(in);
    in = nullptr;
    std::FILE* f = out;
    out = nullptr;
    commitTemp(f, tempPath, replaced, durability);
  } catch (...) {
    if (in) std::fclose(in);
    if (out) {
      std::fclose(out);
      RemoveFile(tempPath);
    }
    throw;
  }
}

bool SyncFile(const std::string& path) {
  // Not blocking on a FIFO planted there: it is no file to sync.
  const int fd = OpenFile(path, O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  const bool synced = SyncDescriptor(fd);
  return ::close(fd) == 0 && synced;
}

void DeleteFile(const std::string& path) {
  if (DirectoryExists(path)) raise(kPathFileAccess, faultDescription(kPathFileAccess) + ": " + path);
  if (!RemoveFile(path)) raiseOpen(errno, path, true);
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return FileStatus(path, st) && S_ISREG(st.st_mode);
}

bool PathExists(const std::string& path) {
  struct stat st {};
  return FileStatus(path, st);
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return FileStatus(path, st) && S_ISDIR(st.st_mode);
}

std::int64_t FileLen(const std::string& path) {
  struct stat st {};
  if (!FileStatus(path, st)) {
    raise(kFileNotFound, faultDescription(kFileNotFound) + ": " + path);
  }
  return static_cast<std::int64_t>(st.st_size);
}

Date FileDateTime(const std::string& path) {
  struct stat st {};
  if (!FileStatus(path, st)) {
    raise(kFileNotFound, faultDescription(kFileNotFound) + ": " + path);
  }
  std::tm local{};
  if (::localtime_r(&st.st_mtime, &local) == nullptr) raise(kInvalidCall, "No se conoce la fecha del fichero " + path);
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string ParentFolder(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return std::string();
  // The root keeps its slash: "/a" gives "/", whereas "/x/a" gives "/x" and "a" gives an empty
  // text.
  if (slash == 0) return path.substr(0, 1);
  return path.substr(0, slash);
}

std::string FileName(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool GetFileState(const std::string& path, FileState& state) {
  struct stat st {};
  if (!FileStatus(path, st)) return false;
  state.device = static_cast<std::uint64_t>(st.st_dev);
  state.inode = static_cast<std::uint64_t>(st.st_ino);
  state.size = static_cast<std::int64_t>(st.st_size);
  state.modifiedSec = st.st_mtim.tv_sec;
  state.modifiedNsec = st.st_mtim.tv_nsec;
  state.changedSec = st.st_ctim.tv_sec;
  state.changedNsec = st.st_ctim.tv_nsec;
  state.regular = S_ISREG(st.st_mode);
  return true;
}

namespace {

// $TMPDIR as the system gives it (UTF-8), else /tmp, without a trailing "/".
std::string systemTempFolder() {
  const char* dir = std::getenv("TMPDIR");
  std::string folder = (dir && *dir) ? dir : "/tmp";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

std::string TempFolder() {
  const std::string folder = systemTempFolder();
  std::string inside;
  return InsidePath(folder, inside) ? inside : Utf8ToAnsi(folder);
}

bool TempFolderUsable(std::string* systemName) {
  const std::string folder = systemTempFolder();
  std::string inside;
  if (InsidePath(folder, inside)) return true;
  if (systemName != nullptr) *systemName = folder;
  return false;
}

std::string FollowLinks(const std::string& target) {
  std::string path = target;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (!LinkStatus(path, st) || !S_ISLNK(st.st_mode)) return path;
    if (!MayFollowLink(path, st)) {
      raise(kPathFileAccess, "No se sigue el enlace simbólico " + path +
                                 ": es de otro usuario y está en una carpeta compartida (con el bit de permanencia).");
    }
    std::string link;
    if (!ReadLink(path, link)) raise(kPathFileAccess, faultDescription(kPathFileAccess) + ": " + path);
    const std::string folder = ParentFolder(path);
    path = (link.front() == '/' || folder.empty()) ? link : folder + "/" + link;
  }
  raise(kPathFileAccess, faultDescription(kPathFileAccess) + ": " + target);
}

bool IsWriterTemporary(const std::string& name, const std::string& fileName) {
  const std::string start = "." + fileName + ".";
  return name.size() == start.size() + 6 && name.compare(0, start.size(), start) == 0;
}

}  // namespace rt
