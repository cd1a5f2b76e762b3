/*
 * Turns a text file into numbered record lines, cuts a line into fields and words the faults that
 * reject a file or a line. Each record carries its line number so that a later check can still
 * name the place in its rejection.
 */
#include "outside/wendrel/LectorRegistros.h"

#include "runtime/Fault.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"

namespace wendrel {

std::vector<Registro> LeerRegistros(const std::string& p_strRuta) {
  if (rt::DirectoryExists(p_strRuta)) RechazarFichero(p_strRuta, "es una carpeta, no un fichero");
  if (!rt::FileExists(p_strRuta)) RechazarFichero(p_strRuta, "no existe el fichero");

  std::vector<Registro> registros;
  try {
    rt::LineReader lector(p_strRuta);
    std::string linea;
    int numero = 0;
    while (lector.readLine(linea)) {
      ++numero;
      const std::string limpia = rt::Trim(linea);
      // The trimmed copy only decides whether to skip; the record keeps the line untrimmed.
      // Skipped lines are counted too, so a record after two comment lines gets number 3.
      if (limpia.empty() || limpia[0] == ';') continue;
      registros.push_back(Registro{numero, linea});
    }
  } catch (const rt::Fault& fault) {
    // Only a reading fault becomes the file's rejection; any other (memory) passes on as itself.
    RechazarFichero(p_strRuta, "no se puede leer el fichero (" + fault.description() + ")");
  }
  return registros;
}

std::vector<std::string> PartirCampos(const std::string& p_strLinea, std::size_t p_maxCampos) {
  return rt::Split(p_strLinea, '|', p_maxCampos);
}

void RechazarLinea(const std::string& p_strRuta, int p_intLinea, const std::string& p_strMotivo) {
  rt::raise(rt::kInvalidCall, p_strRuta + ", línea " + std::to_string(p_intLinea) + ": " + p_strMotivo);
}

void RechazarFichero(const std::string& p_strRuta, const std::string& p_strMotivo) {
  rt::raise(rt::kInvalidCall, p_strRuta + ": " + p_strMotivo);
}

}  // namespace wendrel
