// Lines of a data file through the layout processor (the installed F_ENT.TXT)
// and into the object store, as the loading of a return does: every line is
// checked against its record's layout, its fields are read by name and by
// number, split into values and into object entries, and each object entry
// is converted from its file form and stored on its property. None of these
// may fault on any line; the store may refuse a value with a fault.
#include <cstdint>
#include <memory>
#include <string>

#include "conversions/FuncConversionYColecciones.h"
#include "fuzz/FuzzSupport.h"
#include "interfaces/clsGestorObjetos.h"
#include "interfaces/clsInterfazAlmacenamiento.h"
#include "interfaces/clsProcesadorFicheros.h"
#include "runtime/Collection.h"
#include "runtime/Fault.h"
#include "runtime/ProgramFolder.h"
#include "runtime/Variant.h"

namespace conv = FuncConversionYColecciones;

namespace {

struct Entorno {
  clsProcesadorFicheros procesador;
  std::shared_ptr<clsGestorObjetos> objetos = std::make_shared<clsGestorObjetos>();
  bool cargado = false;

  Entorno() {
    quarnel::fuzz::Preparar();
    if (!procesador.booCargarFormato(rt::ProgramPath("_PRN", "F_ENT.TXT"))) std::abort();
    auto almacen = std::make_shared<clsInterfazAlmacenamiento>();
    almacen->strFicheroObjetos(rt::ProgramPath("_OBJ", "OBJ_OBJ.TXT"));
    almacen->strFicheroPropiedades(rt::ProgramPath("_OBJ", "OBJ_PRO.TXT"));
    rt::ObjectRef referencia = almacen;
    if (!objetos->booCargar(referencia)) std::abort();
  }
};

// The value of an object entry in its property's type, as the loading
// converts it; a fault refuses it.
rt::Variant Valor(clsGestorObjetos& objetos, const std::string& objeto, const std::string& propiedad,
                  const std::string& texto) {
  const std::string tipo = objetos.strTipo(objeto, propiedad);
  if (tipo == "CUR") return conv::curBAS_MEM(texto, static_cast<std::int16_t>(objetos.lngDecimales(objeto, propiedad)));
  if (tipo == "LNG") return conv::lngFIC_MEM(texto);
  if (tipo == "BOO") return conv::booFIC_MEM(texto);
  return conv::strFIC_MEM(texto);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Entorno entorno;
  std::string error;
  rt::CollectionRef valoresObjetos;
  std::string objetoActual;
  for (const std::string& linea : quarnel::fuzz::Lineas(quarnel::fuzz::Texto(data, size))) {
    auto errores = rt::Collection::create();
    entorno.procesador.booComprobarFormato(linea, errores);
    entorno.procesador.strExtraerValorCampo(linea, "TIPO_REG", "", 0, error);
    for (std::int16_t campo = 1; campo <= 4; ++campo) {
      entorno.procesador.strExtraerValorCampo(linea, "", "", campo, error);
    }
    entorno.procesador.strExtraerValorCampo(linea, "", "R", 3, error);
    auto campos = rt::Collection::create();
    entorno.procesador.booDescomponerRegistro(linea, campos);
    auto entradas = rt::Collection::create();
    if (!entorno.procesador.booObtenerValoresRegistro(linea, entradas)) continue;
    for (const rt::Variant& v : *entradas) {
      try {
        const rt::CollectionRef entrada = v.toCollection();
        const std::string objeto = entrada->Item("OBJETO").toString();
        const std::string propiedad = entrada->Item("PROPIEDAD").toString();
        const std::string texto = entrada->Item("VALOR").toString();
        if (objeto != objetoActual || !valoresObjetos) {
          valoresObjetos = rt::Collection::create();
          objetoActual = objeto;
          if (!entorno.objetos->booNuevoObjeto(objeto, valoresObjetos)) continue;
        }
        entorno.objetos->booAsignarValor(objeto, propiedad, Valor(*entorno.objetos, objeto, propiedad, texto),
                                         valoresObjetos);
      } catch (const rt::Fault&) {
      }
    }
  }
  return 0;
}
