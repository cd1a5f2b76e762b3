#include "interfaces/clsGestorErrores.h"

#include <vector>

#include "outside/wendrel/FormatoErrores.h"
#include "runtime/Fault.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"
#include "runtime/Trap.h"

struct clsGestorErrores::Datos {
  std::string fichero;
  std::vector<wendrel::CampoError> formato;  // empty until loaded
};

clsGestorErrores::clsGestorErrores() : d_(std::make_unique<Datos>()) {}
clsGestorErrores::~clsGestorErrores() = default;

void clsGestorErrores::strFicheroErrores(const std::string& p_strFichero) { d_->fichero = p_strFichero; }

bool clsGestorErrores::booCargarFormato(const std::string& p_strFichero) {
  rt::Trap trap("Cargar Formato de Errores");
  std::vector<wendrel::CampoError> formato;
  trap([&] { formato = wendrel::LeerFormatoErrores(p_strFichero); });
  if (trap.ok()) d_->formato = std::move(formato);
  return trap.ok();
}

bool clsGestorErrores::booAgregarError(std::int32_t p_intNumeroDeclaracion, const std::string& p_strCodigo,
                                       const std::string& p_strTipo, const std::string& p_strTexto,
                                       const std::string& p_strReferencia, const rt::CollectionRef& p_colErrores) {
  rt::Trap trap("Agregar Error");
  trap([&] {
    if (!p_colErrores) rt::raise(rt::kObjectRequired, "No hay colección de errores a la que añadir la entrada.");
    auto entrada = rt::Collection::create();
    entrada->Add(p_intNumeroDeclaracion, wendrel::kClaveNumero);
    entrada->Add(p_strCodigo, wendrel::kClaveCodigo);
    entrada->Add(p_strTipo, wendrel::kClaveTipo);
    entrada->Add(p_strTexto, wendrel::kClaveTexto);
    entrada->Add(p_strReferencia, wendrel::kClaveReferencia);
    p_colErrores->Add(entrada);
  });
  return trap.ok();
}

bool clsGestorErrores::booGrabarError(const rt::CollectionRef& p_colError) {
  rt::Trap trap("Grabar Error");
  trap([&] {
    if (d_->formato.empty()) rt::raise(rt::kInvalidCall, "No se ha cargado el formato del fichero de errores.");
    if (rt::Trim(d_->fichero).empty()) rt::raise(rt::kBadFileName, "No se ha indicado el fichero de errores.");
    if (!p_colError) rt::raise(rt::kObjectRequired, "No hay entrada de errores que grabar.");
    // One append per record: each entry is on disk as soon as it is written.
    rt::AppendAllBytes(d_->fichero, wendrel::ComponerRegistro(d_->formato, *p_colError) + "\r\n");
  });
  return trap.ok();
}
