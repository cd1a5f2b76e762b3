/*
 * Decides which parameter file the command line names and returns it, an error text or the default
 * result for a blank line. A quoted path is settled by its quotes alone, while an unquoted one is
 * settled by looking at what exists on disk.
 */
#include "outside/wendrel/LineaOrdenes.h"

#include "runtime/Text.h"
#include "runtime/TextFile.h"

namespace wendrel {

namespace {

LineaOrdenes Error(const std::string& texto) {
  LineaOrdenes l;
  l.resultado = LineaOrdenes::Resultado::Error;
  l.error = texto;
  return l;
}

LineaOrdenes Fichero(const std::string& ruta) {
  LineaOrdenes l;
  l.resultado = LineaOrdenes::Resultado::Fichero;
  l.ruta = ruta;
  return l;
}

}  // namespace

LineaOrdenes InterpretarLineaOrdenes(const std::string& p_strLinea) {
  const std::string linea = rt::TrimBlanks(p_strLinea);
  if (linea.empty()) return LineaOrdenes{};

  if (linea[0] == '"') {
    const std::size_t cierre = linea.find('"', 1);
    if (cierre == std::string::npos) {
      return Error("Falta la comilla de cierre en la línea de órdenes: " + linea);
    }
    // The path is kept as written, blanks included; trimming serves only the emptiness test below.
    const std::string ruta = linea.substr(1, cierre - 1);
    const std::string resto = rt::TrimBlanks(linea.substr(cierre + 1));
    if (rt::TrimBlanks(ruta).empty()) return Error("La línea de órdenes indica un nombre de fichero vacío.");
    if (!resto.empty()) {
      return Error("La línea de órdenes tiene argumentos de más tras el fichero de parámetros \"" + ruta +
                   "\": " + resto + ". Indique solo el fichero de parámetros.");
    }
    return Fichero(ruta);
  }

  // The whole text is tried before its first word, so "mis datos.ini" is accepted when it exists,
  // even if a file "mis" exists as well.
  if (rt::PathExists(linea)) return Fichero(linea);
  const std::size_t blanco = linea.find_first_of(" \t");
  if (blanco != std::string::npos) {
    const std::string primera = linea.substr(0, blanco);
    if (rt::PathExists(primera)) {
      return Error("La línea de órdenes tiene argumentos de más tras el fichero de parámetros \"" + primera +
                   "\": " + rt::TrimBlanks(linea.substr(blanco)) +
                   ". Indique solo el fichero de parámetros (entre comillas si su nombre lleva "
                   "blancos).");
    }
  }
  // Nothing matched on disk, so the whole text is returned as the path, and its absence is left
  // for the caller to discover.
  return Fichero(linea);
}

}  // namespace wendrel
