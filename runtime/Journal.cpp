#include "runtime/Journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/System.h"
#include "runtime/TextFile.h"

namespace rt {

Journal::~Journal() { Close(); }

void Journal::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool Journal::Begin(const std::string& path) {
  Close();
  path_ = path;
  size_ = 0;
  error_ = 0;
  // A new file of our own: a file or a link planted at that name is refused.
  fd_ = OpenFile(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
  if (fd_ < 0) {
    error_ = errno;
    return false;
  }
  return true;
}

bool Journal::Append(const std::string& bytes) {
  if (fd_ < 0 || error_ != 0) {
    if (error_ == 0) error_ = EBADF;
    return false;
  }
  errno = 0;
  if (WriteToDescriptor(fd_, bytes)) {
    size_ += static_cast<long long>(bytes.size());
    return true;
  }
  error_ = errno != 0 ? errno : EIO;
  // A record written in part (the disk filled half-way) is taken back, so
  // that the journal holds whole records only.
  if (::ftruncate(fd_, static_cast<off_t>(size_)) != 0) {
    // What cannot be taken back stays; the journal is failed all the same.
  }
  return false;
}

bool Journal::Finish(const std::string& target) {
  if (fd_ < 0 || error_ != 0) {
    if (error_ == 0) error_ = EBADF;
    Close();
    return false;
  }
  const bool synced = SyncDescriptor(fd_);
  if (!synced) error_ = errno;
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (!closed && error_ == 0) error_ = errno;
  if (error_ != 0) return false;
  if (!RenameFile(path_, target)) {
    error_ = errno;
    return false;
  }
  // The rename itself on the disk: the folder synced too.
  std::string folder = ParentFolder(target);
  if (folder.empty()) folder = ".";
  const int dir = OpenFile(folder, O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    SyncDescriptor(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace rt
