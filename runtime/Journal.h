// A file written record by record while a run goes on, and put in place
// whole at its end. Each record goes to the disk's file with one write (no
// buffer of our own), so a run that is killed leaves every record it made
// so far and none torn; nothing is kept in memory.
//
//   rt::Journal diario;
//   if (!diario.Begin(destino + ".parcial")) ...   // diario.error()
//   diario.Append(registro + "\r\n");
//   if (!diario.Finish(destino)) ...               // synced once, renamed
//
// After the first write that fails, nothing more is written and the journal
// keeps the records before it; Finish then leaves it where it is.
#pragma once

#include <string>

#include "runtime/Export.h"

namespace rt {

class QUARNEL_API Journal {
 public:
  Journal() = default;
  // A journal not finished is closed and left as it is.
  ~Journal();
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // Creates the journal at `path`: a new file (never one already there, nor
  // a link), of mode 0666 less the umask. False, with the system's error
  // number in error(), when it cannot.
  bool Begin(const std::string& path);
  // Appends the bytes with one write. False, and nothing written, once a
  // write has failed; a write that fails half-way is taken back.
  bool Append(const std::string& bytes);
  // Syncs the journal to the disk, closes it and renames it to `target`
  // (replacing whatever is there, a link included). False, the journal left
  // in place, when a write failed before or one of these steps fails.
  bool Finish(const std::string& target);

  bool isOpen() const { return fd_ >= 0; }
  // True once a write, the sync or the rename failed.
  bool failed() const { return error_ != 0; }
  // The system's error number of the first failure (0 for none).
  int error() const { return error_; }
  const std::string& path() const { return path_; }

 private:
  void Close();

  int fd_ = -1;
  std::string path_;
  long long size_ = 0;  // bytes written so far
  int error_ = 0;
};

}  // namespace rt
