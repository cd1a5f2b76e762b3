// Finding the parameter file in the program's command line.
//
// The command line is the program's arguments as one text. Empty (or blank)
// means no run. A path in double quotes is taken as it stands between them;
// an unquoted text is taken whole, so a path with blanks works without
// quotes too. Anything after a quoted path, or after an unquoted first word
// that names a file while the whole text does not, is refused, so that a
// stray argument is reported instead of being silently dropped.
#pragma once

#include <string>

namespace wendrel {

struct LineaOrdenes {
  enum class Resultado { SinParametros, Fichero, Error };
  Resultado resultado = Resultado::SinParametros;
  std::string ruta;   // Fichero: the path as named
  std::string error;  // Error: what is wrong, in Spanish
};

LineaOrdenes InterpretarLineaOrdenes(const std::string& p_strLinea);

}  // namespace wendrel
