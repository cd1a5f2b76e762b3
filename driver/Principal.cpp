#include "driver/Principal.h"

#include <sys/stat.h>

#include "declarations/clsDeclaracionBase.h"
#include "driver/Componentes.h"
#include "driver/clsMain.h"
#include "interfaces/ClassIds.h"
#include "progress/clsGestorProgreso.h"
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

}  // namespace

void LineaOrdenes(int argc, const char* const* argv) {
  std::string linea;
  for (int i = 1; i < argc; ++i) {
    std::string argumento = argv[i] ? argv[i] : "";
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

int Main() {
  int salida = kSalidaFallo;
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
    if (::stat(p_strOrigen.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    rt::CopyFile(p_strOrigen, p_strDestino);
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
