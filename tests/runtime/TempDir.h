// A fresh folder under the temporary folder for one test, removed afterwards.
#pragma once

#include <filesystem>
#include <string>

#include "runtime/TextFile.h"

class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the six X in place, so the pattern must be a modifiable string.
    std::string pattern = rt::TempFolder() + "/quarnel-test-XXXXXX";
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    // With an error code remove_all reports failures there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would delete the same folder a second time, while the other object still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};
