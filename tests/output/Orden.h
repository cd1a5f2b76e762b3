// The standard output of a shell command, for the tests that read files back
// with the system's tools (unzip, md5sum, pdftotext, pdfinfo).
#pragma once

#include <cstdio>
#include <string>

namespace internet_test {

inline std::string Salida(const std::string& orden) {
  std::string texto;
  if (FILE* f = ::popen(orden.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) texto.append(buffer, n);
    ::pclose(f);
  }
  return texto;
}

// A path in single quotes for the shell.
inline std::string Comillas(const std::string& ruta) { return "'" + ruta + "'"; }

}  // namespace internet_test
