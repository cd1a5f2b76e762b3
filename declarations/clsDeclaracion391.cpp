// Model 391, the annual summary of the simplified regime: the object lists
// with DEC_391, the amount-size, no-activity, negative-result, internet and
// variable-code rules, booValidaciones391 and the class's rule list. The
// activity rules are in Actividades391.cpp, the invoice requirements in
// LibroFacturas.cpp.
#include "declarations/clsDeclaracion391.h"

#include <string>
#include <vector>

#include "declarations/Actividades391.h"
#include "declarations/LibroFacturas.h"
#include "declarations/MensajesAnuales.h"
#include "declarations/Modelos.h"
#include "declarations/Reglas310.h"
#include "declarations/ReglasAnuales.h"
#include "declarations/ReglasComunes.h"
#include "interfaces/clsGestorObjetos.h"
#include "runtime/Text.h"

using namespace decl;

namespace {

constexpr char M[] = "DEC_391";

const std::vector<std::string> kObjetos391{"DEC_300",     "DEC_310",    "DEC_331",  "DEC_390", "DEC_391",
                                           "DECLARACION", "DECLARANTE", "INTERNET", "OTROS",   "FACTURAS"};
const std::vector<std::string> kPartidas391{"DECLARACION", "DEC_300",    "DEC_310",  "DEC_331", "DEC_390",
                                            "DEC_391",     "DECLARANTE", "INTERNET", "OTROS",   "FACTURAS"};

// Every amount of DEC_391 must fit the barcode record: its absolute value
// in plain text ("123.45", no sign, no grouping, no trailing zeros) shorter
// than 12 characters, else "182" with the box number as detail.
bool booValidarTamanioImportes(const Ambito& a) {
  Regla r(a, titulos::kTamanioImportes);
  // The box numbers of DEC_391 are its box codes less the model's offset.
  const std::int32_t desplazamiento = modelos::BuscarModelo("391")->desplazamiento;
  const rt::CollectionRef propiedades = rt::Collection::create();
  r([&] { a.objetos.ObtenerPropiedades(M, propiedades); });
  for (const rt::Variant& nombre : *propiedades) {
    r([&] {
      const std::string propiedad = nombre.toString();
      if (a.objetos.strFormato(M, propiedad) != "IMPORTE") return;
      const std::int32_t casilla = a.objetos.lngPartida(M, propiedad) - desplazamiento;
      const rt::Currency importe = r.importe(M, propiedad);
      if (importe.isZero()) return;
      const rt::Currency absoluto = importe < rt::Currency() ? -importe : importe;
      if (absoluto.toString().size() >= 12) r.informar(mensajes::m182, std::to_string(casilla));
    });
  }
  return r.ok();
}

// "076" (AVI) when SIN_ACT is clear and the return holds neither amounts nor
// activity texts; "078" when SIN_ACT is set and it holds either. The first
// rows' epigraphs take no part.
bool booValidarSinActividad(const Ambito& a) {
  Regla r(a, titulos::kSinActividad);
  bool sinActividad = false;
  r([&] { sinActividad = r.marca(M, "SIN_ACT"); });
  const bool importes = r.cuando([&] {
    for (const char* importe : {"MODULO_1_1", "VOL_INGR_ACT_1", "CUOTA_IVA_DEVENGADO", "IVA_DED_OPER_INT",
                                "IVA_DED_IMPORT", "IVA_DED_ADQ_INTR", "REGUL_BIENES_INV", "ENTREGAS_INTRACOM"})
      if (!r.importe(M, importe).isZero()) return true;
    return false;
  });
  std::vector<std::string> textos;
  for (const char* texto : {"EPIGRAFE_2", "EPIGRAFE_3", "EPIGRAFE_4", "EPIGRAFE_5", "EPI_ACT_2", "EPI_ACT_3"})
    textos.push_back(r.valor([&] { return r.texto(M, texto); }, std::string()));
  const bool hayTextos = r.cuando([&] {
    for (const std::string& texto : textos)
      if (!rt::Trim(texto).empty()) return true;
    return false;
  });
  if (!sinActividad && !importes && !hayTextos) r.informar(mensajes::m076);
  if (sinActividad && (importes || hayTextos)) r.informar(mensajes::m078);
  return r.ok();
}

// A negative RESULTADO without SIN_ACT needs one invoice series, issued or
// received: else "172". A fault in the entry condition starts the search;
// one while a pair is tested ends it as found.
bool booValidarSeriesResultadoNegativo(const Ambito& a) {
  Regla r(a, titulos::kAnual);
  if (!r.cuando([&] { return r.importe(M, "RESULTADO") < rt::Currency() && !r.marca(M, "SIN_ACT"); })) return r.ok();
  for (std::int16_t fila = 1; fila <= 12; ++fila)
    if (r.cuando([&] {
          return !rt::Trim(r.texto("FACTURAS", facturas::strClave("EMI", "SERIE", fila))).empty() ||
                 !rt::Trim(r.texto("FACTURAS", facturas::strClave("REC", "SERIE", fila))).empty();
        }))
      return r.ok();
  r.informar(mensajes::m172);
  return r.ok();
}

// Late-payment interest cannot be filed over the internet: "174" once when
// INTERESES_DEMORA_1 is above zero, or COD_VAR is exactly "1" or "4" with
// INTERESES_DEMORA_2 above zero. Any fault before the decision reports it.
bool booValidarPresentacionInternet(const Ambito& a) {
  Regla r(a, titulos::kAnual);
  const rt::Currency cero;
  if (!r.ok() || r.cuando([&] {
        if (r.importe(M, "INTERESES_DEMORA_1") > cero) return true;
        const std::string codigo = r.texto(M, "COD_VAR");
        return (codigo == "1" || codigo == "4") && r.importe(M, "INTERESES_DEMORA_2") > cero;
      }))
    r.informar(mensajes::m174);
  return r.ok();
}

bool booValidarCodigoVariable(const Ambito& a) { return reglas::booValidarCodigoVariable(a, M, {"COD_VAR"}); }

bool booValidaciones391(const Ambito& a) {
  Regla r(a, titulos::kValidaciones391);
  booCorrer(r, &modelo391::booValidarActividadesRegimenSimplificado);
  booCorrer(r, &modelo391::booValidarActividadesAgricolas);
  booCorrer(r, &reglas390::booValidarEjercicioModeloPeriodo);
  booCorrer(r, &booValidarSinActividad);
  booCorrer(r, &booValidarSeriesResultadoNegativo);
  booCorrer(r, &facturas::booFacturasCorrectas391);
  booCorrer(r, &booValidarCodigoVariable);
  return r.ok();
}

}  // namespace

const DescripcionModelo& clsDeclaracion391::Descripcion() {
  static const DescripcionModelo descripcion{
      .objetoPropio = M,
      .objetos = kObjetos391,
      .ordenFIC = kObjetos391,
      .ordenPartidas = kPartidas391,
      .internet = &booValidarPresentacionInternet,
      // The identification of the simplified regime, with its province check.
      .identificacion = &modelo310::booValidarIdentificacionDeclarante,
      .reglas =
          {
              &booValidarTamanioImportes,
              &reglas::booValidarDatosDomiciliacionBancaria,
              &reglas::booValidarSolAplazRecDeuda,
              &booValidaciones391,
              &reglas::booValidarResultadoPDF,
          },
  };
  return descripcion;
}

clsDeclaracion391::clsDeclaracion391() : clsDeclaracionBase(Descripcion()) {}

bool clsDeclaracion391::booFacturasCorrectas391(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_Datos,
                                                const rt::CollectionRef& p_colErrores) {
  return facturas::booFacturasCorrectas391(ambito(p_GestorObjetos, p_Datos, p_colErrores));
}
