#include "declarations/clsDeclaracion310.h"

#include "declarations/Reglas310.h"
#include "declarations/ReglasComunes.h"

namespace {

using namespace decl;

// The activity rule reads the epigraph lists of the model object that
// validates; any other caller gets lists of its own.
bool booValidarActividadesRegimenSimplificado(const Ambito& a) {
  if (const auto* modelo = dynamic_cast<const clsDeclaracion310*>(&a.modelo))
    return modelo310::booValidarActividadesRegimenSimplificado(a, modelo->Epigrafes());
  const EpigrafesRegimenSimplificado listas;
  return modelo310::booValidarActividadesRegimenSimplificado(a, listas);
}

DescripcionModelo Modelo310() {
  DescripcionModelo m;
  m.objetoPropio = "DEC_310";
  m.objetos = kObjetos;
  m.ordenFIC = kObjetos;
  m.ordenPartidas = kObjetosDeclaracionPrimero;
  m.internet = &modelo310::booValidarPresentacionInternet;
  m.identificacion = &modelo310::booValidarIdentificacionDeclarante;
  m.reglas = {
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
  };
  m.flujo = Flujo::Encadenado;
  return m;
}

}  // namespace

const decl::DescripcionModelo& clsDeclaracion310::Descripcion() {
  static const decl::DescripcionModelo modelo = Modelo310();
  return modelo;
}

clsDeclaracion310::clsDeclaracion310() : clsDeclaracionBase(Descripcion()) {}

clsDeclaracion310::~clsDeclaracion310() = default;
