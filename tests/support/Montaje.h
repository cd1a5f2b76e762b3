// A small memory file system (tmpfs) mounted at a folder for the life of
// the object, so that a test can fill a disk for real. Mounting needs root;
// where the machine cannot mount, the test says so and skips, except under
// CI=true, where it fails instead (CI must run it):
//
//   MontajePequeno disco(e.enPrograma("_IMPRESION"), 16 * 1024);
//   QUARNEL_REQUIERE_MONTAJE(disco);
#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace quarnel::test {

class MontajePequeno {
 public:
  // Mounts a tmpfs of `bytes` bytes (whole pages) at the folder, made when missing.
  MontajePequeno(const std::string& carpeta, std::size_t bytes) : carpeta_(carpeta) {
    std::error_code ec;
    std::filesystem::create_directories(carpeta_, ec);
    const std::string opciones = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", carpeta_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, opciones.c_str()) == 0) {
      montado_ = true;
    } else {
      motivo_ = "cannot mount a small tmpfs at " + carpeta_ + " (" + std::strerror(errno) +
                "): this test of a full disk needs root";
    }
  }
  ~MontajePequeno() {
    if (montado_) ::umount2(carpeta_.c_str(), MNT_DETACH);
  }
  MontajePequeno(const MontajePequeno&) = delete;
  MontajePequeno& operator=(const MontajePequeno&) = delete;

  bool montado() const { return montado_; }
  const std::string& motivo() const { return motivo_; }

 private:
  std::string carpeta_;
  bool montado_ = false;
  std::string motivo_;
};

}  // namespace quarnel::test

// Skips the test, with the reason, when the mount failed; fails it under CI=true.
#define QUARNEL_REQUIERE_MONTAJE(montaje) QUARNEL_REQUIRE((montaje).montado(), (montaje).motivo())
