// The printed copies of a declaration in paper mode: one administration copy
// when COP_ADM asks for it, then COP_INT numbered taxpayer copies, each the
// model's form (two forms for the annual summaries) filled with the
// declaration's print values, then the end of the print job. The copies
// differ only in three texts of OTROS: the copy's name, and on the taxpayer
// copies no barcode images and a text in place of the label.
#include <cstdint>
#include <memory>
#include <string>

#include "declarations/Modelos.h"
#include "interfaces/ClsProcesadorImpresion.h"
#include "interfaces/clsGestorParametros.h"
#include "output/MensajesDravon.h"
#include "output/clsDravonSalida.h"
#include "runtime/Collection.h"
#include "runtime/Fault.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"
#include "runtime/Variant.h"

namespace {

namespace mensajes = salida::mensajes;

// The forms of each model: in form language "C", in any other language; the
// second code is empty for a model with one form a copy.
struct FormulariosModelo {
  const char* modelo;
  const char* castellano[2];
  const char* otro[2];
};

constexpr FormulariosModelo kFormularios[] = {
    {"300", {"30001", ""}, {"30002", ""}},           {"310", {"31001", ""}, {"31001", ""}},
    {"320", {"32001", ""}, {"32002", ""}},           {"330", {"33001", ""}, {"33002", ""}},
    {"331", {"33101", ""}, {"33102", ""}},           {"390", {"39001", "39002"}, {"39003", "39004"}},
    {"391", {"39101", "39102"}, {"39103", "39104"}},
};

const FormulariosModelo& formulariosDe(const std::string& p_strModelo) {
  for (const FormulariosModelo& f : kFormularios)
    if (p_strModelo == f.modelo) return f;
  rt::raise(rt::kInvalidCall, "El modelo \"" + p_strModelo + "\" no tiene impresos");
}

// A copy count: the parameter's number as a 16-bit integer; an empty text, a
// text that is no number and a number beyond the range are faults.
std::int16_t intCopias(const std::string& p_strValor) { return rt::Variant(p_strValor).toInteger(); }

}  // namespace

bool clsDravonSalida::booImprimirDeclaracion(const rt::CollectionRef& p_colDEC_Valores, const std::string&) {
  rt::Trap trap("Imprimir Declaración");
  auto v = [&] { return valores(p_colDEC_Valores); };

  std::string strModelo;
  std::int16_t intCopInt = 0;
  std::int16_t intCopAdm = 0;
  std::string strIdioma;
  trap([&] { strModelo = v().texto("DECLARACION", "MODELO"); });
  trap([&] { intCopInt = intCopias(rt::Required(clsGestorParametros).strValor("COP_INT")); });
  trap([&] { intCopAdm = intCopias(rt::Required(clsGestorParametros).strValor("COP_ADM")); });
  trap([&] {
    strIdioma = rt::Required(clsGestorParametros).strValor("IDIOMA");
    if (strIdioma.empty()) strIdioma = "C";
  });
  // The declaration's number names its print job.
  trap([&] { rt::Required(ClsProcesadorImpresion).lngNumeroDeclaracion(intNumeroDeclaracionProceso_); });

  // The forms of the model in the form language, and the titles.
  const char* const* codigos = nullptr;
  auto elegir = [&] {
    const FormulariosModelo& f = formulariosDe(strModelo);
    codigos = rt::UCase(strIdioma) == "C" ? f.castellano : f.otro;
  };
  const std::string strTituloAdministracion = "Mod." + strModelo + " - Administración ";
  const std::string strTituloInteresado = "Mod." + strModelo + " - Interesado ";

  // Gathers the print values for one kind of copy; false fails the operation.
  auto reunir = [&](const rt::CollectionRef& p_MAC_IMP) {
    trap([&] {
      std::unique_ptr<iDeclaracion> declaracion = modelos::CrearDeclaracion(strModelo);
      if (!declaracion) rt::raise(rt::kInvalidCall, "Modelo de declaración desconocido: " + strModelo);
      if (!declaracion->booObtenerMAC_IMP(rt::Required(clsGestorObjetos), p_colDEC_Valores, p_MAC_IMP)) trap.fail();
    });
  };
  // Sends the copy's forms, all of them even after a fault of one.
  auto imprimir = [&](const rt::CollectionRef& p_MAC_IMP, const std::string& p_strTitulo) {
    for (int i = 0; i < 2; ++i) {
      if (codigos == nullptr || *codigos[i] == '\0') continue;
      trap([&] { rt::Required(ClsProcesadorImpresion).Imprimir(p_MAC_IMP, codigos[i], p_strTitulo); });
    }
  };

  // Administration copy: one, whatever the count above 0.
  if (intCopAdm > 0) {
    rt::CollectionRef MAC_IMP = rt::Collection::create();
    trap([&] { v().asignar("OTROS", "EJEMPLAR", strTextoMensaje(mensajes::m380)); });
    trap(elegir);
    reunir(MAC_IMP);
    if (trap.ok()) imprimir(MAC_IMP, strTituloAdministracion);
  }

  // Taxpayer copies: no barcode images, a text in place of the label.
  if (trap.ok() && intCopInt > 0) {
    rt::CollectionRef MAC_IMP = rt::Collection::create();
    trap([&] { v().asignar("OTROS", "EJEMPLAR", strTextoMensaje(mensajes::m381)); });
    trap([&] { v().asignar("OTROS", "PDF_BMP_01", std::string()); });
    trap([&] { v().asignar("OTROS", "PDF_BMP_02", std::string()); });
    trap([&] { v().asignar("OTROS", "NO_ETIQUETA", strTextoMensaje(mensajes::m160)); });
    trap(elegir);
    reunir(MAC_IMP);
    if (trap.ok())
      for (std::int16_t i = 1; i <= intCopInt; ++i) imprimir(MAC_IMP, strTituloInteresado + std::to_string(i));
  }

  // The print job ends in every case.
  trap([&] { rt::Required(ClsProcesadorImpresion).FinImpresion(); });
  return trap.ok();
}
