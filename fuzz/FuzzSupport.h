// What the fuzz targets share: boxes answered at once and kept off the
// terminal, a temporary folder of the process (on the memory file system
// when there is one), the input written to a file there, the input cut into
// lines or fields, and the installation the targets read their defaults from.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Fault.h"
#include "runtime/MessageBox.h"
#include "runtime/ProgramFolder.h"

namespace quarnel::fuzz {

// Answers every box with its default button and shows nothing: a fuzz run
// shows thousands of boxes a second.
class SinCajas : public rt::MessageSink {
 public:
  rt::MsgResult show(const rt::MessageBoxRequest& box) override {
    return box.buttons == rt::MsgButtons::YesNo || box.buttons == rt::MsgButtons::YesNoCancel ? rt::MsgResult::Yes
                                                                                              : rt::MsgResult::Ok;
  }
};

// The process's temporary folder, made at the first call and removed at exit;
// it is also $TMPDIR, so that the temporary files of the code under test land
// in it.
inline const std::string& Carpeta() {
  static const std::string carpeta = [] {
    std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string patron = base + "/quarnel-fuzz-XXXXXX";
    std::string hecha = ::mkdtemp(patron.data()) ? patron : base;
    ::setenv("TMPDIR", hecha.c_str(), 1);
    static struct Borrar {
      std::string ruta;
      ~Borrar() {
        std::error_code ignorado;
        std::filesystem::remove_all(ruta, ignorado);
      }
    } borrar{hecha};
    return hecha;
  }();
  return carpeta;
}

// Once per process: the boxes silenced, the program folder set to the laid-out
// one of the fuzz build (its installation files), the temporary folder made.
inline void Preparar() {
  static const bool hecho = [] {
    rt::setMessageSink(std::make_shared<SinCajas>());
    rt::setProgramFolder(QUARNEL_PROGRAM_DIR);
    Carpeta();
    return true;
  }();
  (void)hecho;
}

// Writes the bytes to `nombre` in the temporary folder; gives its path.
inline std::string Escribir(const std::string& nombre, std::string_view bytes) {
  const std::string ruta = Carpeta() + "/" + nombre;
  std::ofstream(ruta, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return ruta;
}

inline std::string_view Texto(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The lines of the input, each without its CR LF, CR or LF.
inline std::vector<std::string> Lineas(std::string_view texto) {
  std::vector<std::string> lineas;
  std::string actual;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const char c = texto[i];
    if (c == '\r' || c == '\n') {
      lineas.push_back(actual);
      actual.clear();
      if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
    } else {
      actual += c;
    }
  }
  if (!actual.empty()) lineas.push_back(actual);
  return lineas;
}

// The input cut at every byte 0x00 into at least `n` fields (missing ones empty).
inline std::vector<std::string> Campos(std::string_view texto, std::size_t n) {
  std::vector<std::string> campos(1);
  for (char c : texto) {
    if (c == '\0')
      campos.emplace_back();
    else
      campos.back() += c;
  }
  if (campos.size() < n) campos.resize(n);
  return campos;
}

// Runs the action; a fault it raises is an answer (the fault convention),
// anything else goes on to the fuzzer as a finding.
template <class F>
void Probar(F&& accion) {
  try {
    accion();
  } catch (const rt::Fault&) {
  }
}

}  // namespace quarnel::fuzz
