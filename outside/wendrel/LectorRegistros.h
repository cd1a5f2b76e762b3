// Reading of the installation files of this library: plain Windows-1252 text,
// one record a line, fields separated by "|". Blank lines and lines whose
// first non-blank character is ";" are comments.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace wendrel {

// One record line of an installation file.
struct Registro {
  int linea = 0;      // 1-based line number in the file
  std::string texto;  // the line as read, without its line end
};

// The record lines of a file, comments left out. A file that is missing,
// is a folder or cannot be read raises a fault whose description names it.
std::vector<Registro> LeerRegistros(const std::string& p_strRuta);

// Splits a line at "|". With p_maxCampos > 0 the line is cut into at most
// that many fields, the last one keeping any further "|".
std::vector<std::string> PartirCampos(const std::string& p_strLinea, std::size_t p_maxCampos = 0);

// Raises the fault that rejects a line: its description is
// "<file>, línea <n>: <reason>".
[[noreturn]] void RechazarLinea(const std::string& p_strRuta, int p_intLinea,
                                const std::string& p_strMotivo);

// Raises a fault about the file as a whole: "<file>: <reason>".
[[noreturn]] void RechazarFichero(const std::string& p_strRuta, const std::string& p_strMotivo);

}  // namespace wendrel
