#include "validation/clsFicheroTemporal.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "runtime/System.h"
#include "runtime/Trap.h"
#include "validation/FuncionesBasicas.h"

namespace {

constexpr std::size_t kTamNombre = 1024;

// A new file of a unique name in `carpeta`, created exclusively; "" when
// it cannot be made.
std::string crearUnico(const std::string& carpeta, const std::string& prefijo) {
  static const std::string kExtension = ".TMP";
  if (carpeta.size() + prefijo.size() + 6 + kExtension.size() >= kTamNombre) return std::string();
  return rt::CreateUniqueFile(carpeta + prefijo, kExtension);
}

// The file named by a number. It is created exclusively; an existing one is
// taken only when it is a regular file of this user (never a link someone
// put there).
std::string crearNumerado(const std::string& carpeta, const std::string& prefijo, std::uint16_t numero) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(numero));
  const std::string nombre = carpeta + prefijo + hex + ".TMP";
  if (nombre.size() >= kTamNombre) return std::string();
  int error = 0;
  if (rt::CreateNewFile(nombre, &error)) return nombre;
  if (error != EEXIST || !rt::IsOwnFile(nombre)) return std::string();
  return nombre;
}

}  // namespace

clsFicheroTemporal::clsFicheroTemporal() { Iniciar_Propiedades(); }

void clsFicheroTemporal::Iniciar_Propiedades() {
  strNF_Temporal_.clear();
  booCreado_ = false;
}

std::string clsFicheroTemporal::strCrear(const std::optional<std::string>& p_strPath,
                                         const std::optional<rt::Variant>& p_strPrefijo,
                                         const std::optional<rt::Variant>& p_intIndice) {
  Iniciar_Propiedades();
  rt::Trap trap("strCrear", rt::Trap::Box::Silent);
  std::string creado = trap.value(
      [&] {
        const std::string prefijo = p_strPrefijo ? p_strPrefijo->toString() : std::string("_$$");
        const std::int16_t indice = p_intIndice ? p_intIndice->toInteger() : std::int16_t{0};

        if (FuncionesBasicas::booStrVacio(strPath_)) {
          strPath_ = (p_strPath && !FuncionesBasicas::booStrVacio(*p_strPath)) ? *p_strPath
                                                                               : FuncionesBasicas::strGetTempPath();
        }
        if (FuncionesBasicas::booStrVacio(strPath_)) return std::string();

        // The name begins with the first three characters of the prefix; one
        // holding a folder separator (or a zero) would lead out of the folder.
        const std::string inicio = prefijo.substr(0, 3);
        if (inicio.find('/') != std::string::npos || inicio.find('\0') != std::string::npos) return std::string();
        std::string carpeta = strPath_;
        if (carpeta.back() != '/') carpeta += '/';

        const std::string nombre = indice == 0 ? crearUnico(carpeta, inicio)
                                               : crearNumerado(carpeta, inicio, static_cast<std::uint16_t>(indice));
        if (nombre.empty()) return std::string();
        strNF_Temporal_ = nombre;
        booCreado_ = true;
        return nombre;
      },
      std::string());
  // A fault leaves no file noted as created.
  if (trap.failed()) Iniciar_Propiedades();
  return creado;
}

bool clsFicheroTemporal::booReCrear() {
  if (!booCreado_) return false;
  return rt::EmptyFile(strNF_Temporal_);
}

void clsFicheroTemporal::Borrar() {
  if (!booCreado_) return;
  rt::RemoveFile(strNF_Temporal_);
  Iniciar_Propiedades();
}
