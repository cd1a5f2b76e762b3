/*
 * Walks the INI file line by line and returns the first problem as a Spanish sentence, or an empty
 * text when there is none. From line to line it carries whether a section has been opened, whether
 * the wanted one is current or was already seen, and which of its keys have appeared.
 */
#include "outside/wendrel/ComprobarIni.h"

#include <set>

#include "runtime/Fault.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"

namespace wendrel {

namespace {

std::string EnLinea(int n, const std::string& motivo) { return "línea " + std::to_string(n) + ": " + motivo; }

}  // namespace

std::string ComprobarFicheroIni(const std::string& p_strRuta, const std::string& p_strSeccion) {
  std::vector<std::string> lineas;
  try {
    lineas = rt::ReadAllLines(p_strRuta);
  } catch (const rt::Fault& fault) {
    // A reading fault is this check's answer; any other (memory) passes on to the caller's trap.
    return "no se puede leer el fichero (" + fault.description() + ")";
  }

  // Section and key names are upper-cased before they are compared, so "[Parametros]" matches
  // PARAMETROS.
  const std::string seccionBuscada = rt::UCase(p_strSeccion);
  bool enAlgunaSeccion = false;
  bool enBuscada = false;
  bool hallada = false;
  std::set<std::string> claves;
  int n = 0;
  for (const std::string& bruta : lineas) {
    ++n;
    if (bruta.find('\0') != std::string::npos) {
      return EnLinea(n, "contiene caracteres nulos; no es un fichero de texto");
    }
    if (n == 1 && bruta.rfind("\xEF\xBB\xBF", 0) == 0) {
      return EnLinea(n,
                     "empieza por una marca de UTF-8; guarde el fichero como texto Windows-1252 "
                     "sin marca");
    }
    const std::string t = rt::TrimBlanks(bruta);
    if (t.empty() || t[0] == ';') continue;
    if (t[0] == '[') {
      const std::size_t cierre = t.find(']');
      if (cierre == std::string::npos) return EnLinea(n, "falta el corchete de cierre \"]\" de la sección");
      const std::string nombre = rt::UCase(rt::TrimBlanks(t.substr(1, cierre - 1)));
      if (nombre.empty()) return EnLinea(n, "la sección no tiene nombre");
      enAlgunaSeccion = true;
      // The header of another section clears this flag, so repeated keys are refused only inside
      // the wanted section, and other sections may occur more than once.
      enBuscada = nombre == seccionBuscada;
      if (enBuscada) {
        if (hallada) return EnLinea(n, "la sección [" + p_strSeccion + "] aparece por segunda vez");
        hallada = true;
      }
      continue;
    }
    // The first "=" splits the line: "RUTA=a=b" has the key RUTA, and the later sign belongs to
    // the value.
    const std::size_t igual = t.find('=');
    if (igual == std::string::npos) {
      return EnLinea(n, "\"" + t + "\" no es una línea clave=valor ni una sección");
    }
    const std::string clave = rt::UCase(rt::TrimBlanks(t.substr(0, igual)));
    if (clave.empty()) return EnLinea(n, "falta el nombre de la clave antes del signo \"=\"");
    if (!enAlgunaSeccion) return EnLinea(n, "la clave " + clave + " está fuera de toda sección");
    // The set needs no clearing between sections, because a second header of the wanted section
    // has already been refused. The flag is tested first so that keys of other sections never
    // enter the set.
    if (enBuscada && !claves.insert(clave).second) {
      return EnLinea(n, "la clave " + clave + " aparece por segunda vez en la sección [" + p_strSeccion + "]");
    }
  }
  if (!hallada) return "no contiene la sección [" + p_strSeccion + "]";
  return std::string();
}

}  // namespace wendrel
