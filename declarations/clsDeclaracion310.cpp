/*
 * Describes model 310 to the base class as data: the constructor passes one shared description
 * that names the model's object, its internet and identification rules and its ordered rule list.
 * Most entries point straight at shared or model 310 rules; the activity rule goes through a local
 * wrapper.
 */
#include "declarations/clsDeclaracion310.h"

#include "declarations/Reglas310.h"
#include "declarations/ReglasComunes.h"

using namespace decl;

namespace {

constexpr char M[] = "DEC_310";

// The activity rule works with the class's epigraph lists.
bool booValidarActividadesRegimenSimplificado(const Ambito& a) {
  // The listed rules take only the Ambito, so the lists are supplied here as the second argument.
  return modelo310::booValidarActividadesRegimenSimplificado(a, clsDeclaracion310::Epigrafes());
}

}  // namespace

const DescripcionModelo& clsDeclaracion310::Descripcion() {
  // Built once, on the first call, and shared by every instance; fields not named here keep their
  // defaults.
  static const DescripcionModelo descripcion{
      .objetoPropio = M,
      .internet = &modelo310::booValidarPresentacionInternet,
      .identificacion = &modelo310::booValidarIdentificacionDeclarante,
      .reglas =
          {
              &modelo310::booValidarEjercicioModeloPeriodo,
              &reglas::booValidarDatosDomiciliacionBancaria,
              &booValidarActividadesRegimenSimplificado,
              &modelo310::booValidarActividadesAgricolas,
              &modelo310::booValidarTotalIngresoCuenta,
              &modelo310::booValidarTotalIvaDevengado,
              &modelo310::booValidarResultadoRegimenSimplificado,
              &modelo310::booValidarIvaDevengadoArrendamiento,
              &modelo310::booValidarResultadoArrendamiento,
              &modelo310::booValidarResultadoCompensarIngresar,
              &modelo310::booValidarSinActividad,
              &modelo310::booValidarTotalDeudaTributaria,
              &reglas::booValidarResultadoPDF,
              &modelo310::booValidarCodigoVariable,
          },
  };
  return descripcion;
}

const EpigrafesRegimenSimplificado& clsDeclaracion310::Epigrafes() {
  // Being static, the lists outlive the call, so the returned reference stays valid.
  static const EpigrafesRegimenSimplificado listas;
  return listas;
}

clsDeclaracion310::clsDeclaracion310() : clsDeclaracionBase(Descripcion()) {}
