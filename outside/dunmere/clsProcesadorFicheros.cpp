/*
 * Loads a layout file and uses it to extract, check or break up fixed-width lines.
 * booCargarFormato replaces formato_ and fichero_ together and only on success, so after a failed
 * load the other methods go on with the previous layout. The methods that return several results
 * add them to a collection the caller supplies, without clearing it.
 */
#include "interfaces/clsProcesadorFicheros.h"

#include <utility>
#include <vector>

#include "outside/dunmere/ComprobacionRegistro.h"
#include "outside/dunmere/Formato.h"
#include "runtime/Fault.h"
#include "runtime/InstallationFile.h"
#include "runtime/MessageBox.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"
#include "runtime/Trap.h"

namespace {

const char* const kTituloCarga = "Cargar Formato";

// The record of a line: the one named when given, else the line's own.
const dunmere::Registro* RegistroDeLinea(const dunmere::Formato& formato, const std::string& linea,
                                         const std::string& tipoRegistro) {
  return formato.registro(tipoRegistro.empty() ? formato.tipoRegistro(linea) : tipoRegistro);
}

// The caller's collection; an empty reference is fault 424.
rt::Collection& Destino(const rt::CollectionRef& coleccion) {
  if (!coleccion) rt::raise(rt::kObjectRequired);
  return *coleccion;
}

}  // namespace

// Starting with an empty layout keeps formato_ from being null, which the other methods rely on;
// before a load they simply find no record.
clsProcesadorFicheros::clsProcesadorFicheros() : formato_(std::make_unique<dunmere::Formato>()) {}

clsProcesadorFicheros::~clsProcesadorFicheros() = default;

bool clsProcesadorFicheros::booCargarFormato(const std::string& p_strFichero) {
  rt::Trap trap(kTituloCarga, rt::Trap::Box::Silent);
  std::vector<rt::InstallationRecord> registros;
  std::string error;
  if (!trap([&] { registros = rt::ReadInstallationFile(p_strFichero); })) {
    error = trap.lastDescription();
  } else {
    auto nuevo = std::make_unique<dunmere::Formato>();
    dunmere::ErrorFormato falta;
    bool leido = false;
    // Two kinds of failure meet here: a raised fault makes the trap return false, while a bad
    // layout returns normally with leido false and the reason in falta.
    if (trap([&] { leido = dunmere::LeerFormato(registros, *nuevo, falta); }) && leido) {
      formato_ = std::move(nuevo);
      fichero_ = p_strFichero;
      ultimoError_.clear();
      return true;
    }
    if (!trap.ok()) {
      error = p_strFichero + ": " + trap.lastDescription();
    } else if (falta.linea > 0) {
      error = rt::InstallationLineError(p_strFichero, falta.linea, falta.texto);
    } else {
      error = p_strFichero + ": " + falta.texto;
    }
  }
  // Only loading writes this text: it stays until the next load, whatever the other methods do.
  ultimoError_ = error;
  rt::MsgBox(error, kTituloCarga, rt::MsgIcon::Exclamation);
  return false;
}

std::string clsProcesadorFicheros::strExtraerValorCampo(const std::string& p_strRegistro, const std::string& p_strCampo,
                                                        const std::string& p_strTipoRegistro, std::int16_t p_intCampo,
                                                        std::string& p_strError) {
  p_strError.clear();
  const dunmere::Formato& f = *formato_;
  // The key is answered before the record is looked up, so it can be read even from a line whose
  // type is unknown.
  if (f.tieneClave() && !p_strCampo.empty() && rt::EqualsNoCase(p_strCampo, f.clave().nombre)) {
    return f.tipoRegistro(p_strRegistro);
  }
  const dunmere::Registro* registro = RegistroDeLinea(f, p_strRegistro, p_strTipoRegistro);
  if (registro == nullptr) {
    p_strError = "Tipo de registro desconocido '" +
                 (p_strTipoRegistro.empty() ? f.tipoRegistro(p_strRegistro) : p_strTipoRegistro) + "'";
    return std::string();
  }
  const dunmere::Campo* campo = nullptr;
  // A name takes precedence, and one that is not found does not fall back to the number. Numbers
  // count from 1 in layout order, so 1 is campos[0]; one out of range leaves campo null for the
  // error below.
  if (!p_strCampo.empty()) {
    campo = registro->campo(p_strCampo);
  } else if (p_intCampo >= 1 && static_cast<std::size_t>(p_intCampo) <= registro->campos.size()) {
    campo = &registro->campos[static_cast<std::size_t>(p_intCampo - 1)];
  }
  if (campo == nullptr) {
    p_strError = "El registro " + registro->nombre + " no tiene el campo " +
                 (p_strCampo.empty() ? "número " + rt::Str(p_intCampo) : p_strCampo);
    return std::string();
  }
  // A line too short for the field gives what it holds, perhaps "", with p_strError still empty.
  return dunmere::TextoCampo(p_strRegistro, campo->posicion, campo->longitud);
}

bool clsProcesadorFicheros::booComprobarFormato(const std::string& p_strRegistro,
                                                const rt::CollectionRef& p_colErrores) {
  // Done outside the trap, so a missing collection is raised to the caller instead of becoming a
  // false result.
  rt::Collection& errores = Destino(p_colErrores);
  rt::Trap trap("Comprobar Formato");
  trap([&] {
    for (std::string& falta : dunmere::ComprobarLinea(*formato_, p_strRegistro)) {
      errores.Add(rt::Variant(std::move(falta)));
      // Finding a fault in the line raises nothing, so the trap is marked by hand to make the
      // result false.
      trap.fail();
    }
  });
  return trap.ok();
}

bool clsProcesadorFicheros::booObtenerValoresRegistro(const std::string& p_strRegistro,
                                                      const rt::CollectionRef& p_colValores) {
  rt::Collection& valores = Destino(p_colValores);
  rt::Trap trap("Obtener Valores Registro");
  const dunmere::Registro* registro = formato_->registro(formato_->tipoRegistro(p_strRegistro));
  // An unknown type gives false with nothing added and no text to explain it.
  if (registro == nullptr) return false;
  trap([&] {
    for (const dunmere::Campo& campo : registro->campos) {
      // Fields without an object have no destination for their value and are left out.
      if (campo.objeto.empty()) continue;
      auto entrada = rt::Collection::create();
      entrada->Add(rt::Variant(campo.objeto), "OBJETO");
      entrada->Add(rt::Variant(campo.propiedad), "PROPIEDAD");
      entrada->Add(rt::Variant(dunmere::TextoCampo(p_strRegistro, campo.posicion, campo.longitud)), "VALOR");
      // Entries go straight into the caller's collection, so those added before a fault stay
      // there.
      valores.Add(rt::Variant(entrada));
    }
  });
  return trap.ok();
}

bool clsProcesadorFicheros::booDescomponerRegistro(const std::string& p_strRegistro,
                                                   const rt::CollectionRef& p_colCampos) {
  rt::Collection& campos = Destino(p_colCampos);
  rt::Trap trap("Descomponer Registro");
  const dunmere::Registro* registro = formato_->registro(formato_->tipoRegistro(p_strRegistro));
  if (registro == nullptr) return false;
  trap([&] {
    for (const dunmere::Campo& campo : registro->campos) {
      rt::Variant valor(dunmere::TextoCampo(p_strRegistro, campo.posicion, campo.longitud));
      // Names are unique within a record, but the collection may already hold them, for instance
      // from an earlier line. The new value then goes in without a key: the name still leads to
      // the older one, and the new one is reached by position.
      if (campos.Exists(campo.nombre)) {
        campos.Add(std::move(valor));
      } else {
        campos.Add(std::move(valor), campo.nombre);
      }
    }
  });
  return trap.ok();
}

// The path of the last layout loaded successfully, not of the last one tried.
std::string clsProcesadorFicheros::strFichero() const { return fichero_; }

std::string clsProcesadorFicheros::strUltimoError() const { return ultimoError_; }
