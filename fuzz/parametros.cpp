// A parameter file (INI) as a host writes it: read through the INI reader
// (values, keys, sections in any case, quotes, blanks, cut to the buffer) and
// through the parameter manager with the installed definitions (found from a
// command line, then every value validated). Nothing may fault.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "interfaces/clsGestorParametros.h"
#include "runtime/Ini.h"
#include "runtime/ProgramFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quarnel::fuzz::Preparar();
  const std::string ini = quarnel::fuzz::Escribir("PARAM.INI", quarnel::fuzz::Texto(data, size));

  for (const char* seccion : {"PARAMETROS", "parametros", ""}) {
    for (const std::string& clave : rt::IniReadKeys(ini, seccion)) {
      rt::IniReadString(ini, seccion, clave, "", 255);
      rt::IniReadString(ini, seccion, clave, "x", 4);
    }
  }
  rt::IniReadString(ini, "PARAMETROS", "F_DATOS", "def", 255);

  clsGestorParametros gestor;
  if (!gestor.booCargarConfiguracion(rt::ProgramPath("_PRN", "PAR_ENTRADA.TXT"))) std::abort();
  bool hay = false;
  if (gestor.booCargarParametros(ini, hay) && hay) {
    std::string mensaje;
    gestor.booValidarParametros(mensaje);
    for (const char* clave : {"F_DATOS", "F_ERRORES", "F_INTERNET", "IDIOMA", "COP_ADM", "COP_INT", "QEL"}) {
      gestor.strValor(clave);
    }
  }
  return 0;
}
