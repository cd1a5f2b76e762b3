#include "driver/Principal.h"

#include <sys/stat.h>

#include "declarations/clsDeclaracionBase.h"
#include "driver/Componentes.h"
#include "driver/clsMain.h"
#include "interfaces/ClassIds.h"
#include "progress/clsGestorProgreso.h"
#include "runtime/CodePage.h"
#include "runtime/MessageBox.h"
#include "runtime/ProgramFolder.h"
#include "runtime/System.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"

namespace Principal {

std::shared_ptr<clsMain> gclsMain;
std::shared_ptr<clsGestorProgreso> gclsGestorProgreso;

namespace {

std::string& LineaGuardada() {
  static std::string linea;
  return linea;
}

std::string& ArgumentoIlegible() {
  static std::string argumento;
  return argumento;
}

}  // namespace

void LineaOrdenes(int argc, const char* const* argv) {
  std::string linea;
  ArgumentoIlegible().clear();
  for (int i = 1; i < argc; ++i) {
    // The arguments come from the system, in its encoding (UTF-8); inside,
    // a path is Windows-1252 text like any other.
    const std::string original = argv[i] ? argv[i] : "";
    std::string argumento;
    if (!rt::InsidePath(original, argumento)) {
      if (ArgumentoIlegible().empty()) ArgumentoIlegible() = original;
      argumento = rt::Utf8ToAnsi(original);
    }
    // An argument with a blank in it stays one argument; one of blanks only
    // is no argument at all.
    if (!rt::TrimBlanks(argumento).empty() && argumento.find_first_of(" \t") != std::string::npos &&
        argumento.find('"') == std::string::npos) {
      argumento = "\"" + argumento + "\"";
    }
    if (!linea.empty()) linea += ' ';
    linea += argumento;
  }
  LineaGuardada() = linea;
}

std::string strLineaOrdenes() { return LineaGuardada(); }

std::string strArgumentoIlegible() { return ArgumentoIlegible(); }

namespace {

// The paths the run takes from the system before anything else (the program
// folder, where its libraries and installation are, and the command line)
// must be Windows-1252 text, as every path inside the program is: the box
// that says which one is not, or "".
std::string strRutaDelSistemaIlegible() {
  std::string nombre;
  if (!rt::ProgramFolderUsable(&nombre)) {
    return "La carpeta del programa " + rt::Utf8ToAnsi(nombre) +
           " lleva caracteres que Windows-1252 no puede representar: instale el programa en una carpeta cuyo "
           "nombre solo lleve caracteres de Windows-1252.";
  }
  nombre = strArgumentoIlegible();
  if (!nombre.empty()) {
    return "La línea de órdenes indica el fichero de parámetros " + rt::Utf8ToAnsi(nombre) +
           ", que no es texto UTF-8 con caracteres de Windows-1252: el programa no puede usar esa ruta. Cambie "
           "el nombre del fichero o el de su carpeta.";
  }
  return std::string();
}

}  // namespace

int Main() {
  int salida = kSalidaFallo;
  // Neither the libraries nor the installation could be found with such a
  // path: start-up stops before anything is made.
  if (const std::string strIlegible = strRutaDelSistemaIlegible(); !strIlegible.empty()) {
    rt::MsgBox(strIlegible, "Inicializando Aplicación", rt::MsgIcon::Exclamation);
    rt::MsgBox("Error en la inicialización de objetos", "Inicializar Objetos", rt::MsgIcon::Exclamation);
    return kSalidaArranque;
  }
  try {
    gclsMain = std::make_shared<clsMain>();
    gclsGestorProgreso = Componentes::CrearObjetoComo<clsGestorProgreso>(ClassIds::kGestorProgreso);
    const bool correcto = gclsMain->booRealizarDeclaraciones(*gclsGestorProgreso);
    if (!correcto) {
      salida = gclsMain->booArranqueFallido() ? kSalidaArranque : kSalidaError;
    } else if (gclsMain->booHayParametros() && gclsGestorProgreso->booCancelado()) {
      salida = kSalidaCancelada;
    } else {
      salida = kSalidaCorrecta;
    }
    gclsGestorProgreso.reset();
    gclsMain.reset();
  } catch (...) {
    // Silently, as the program ends here; what was made is released first.
    salida = kSalidaFallo;
    try {
      gclsGestorProgreso.reset();
      gclsMain.reset();
    } catch (...) {
    }
  }
  return salida;
}

bool booCopiarFichero(const std::string& p_strOrigen, const std::string& p_strDestino) {
  try {
    // Only a regular file is copied: reading a pipe or a device would take
    // its data from the run (or never end).
    struct stat info {};
    if (!rt::FileStatus(p_strOrigen, info) || !S_ISREG(info.st_mode)) return false;
    // The copy of a private file stays as private as its source.
    rt::CopyFile(p_strOrigen, p_strDestino, rt::CopyPermissions::NoWiderThanSource);
    return true;
  } catch (...) {
    return false;
  }
}

bool booModoInternet(const std::string& p_strFicheroInternet) {
  // The model classes decide the mode with the same predicate.
  return decl::booModoInternet(p_strFicheroInternet);
}

}  // namespace Principal
