// Every loader of an installation file on any content. The first byte picks
// the file (its number in kFicheros), the rest is the file. A loader must
// accept or refuse the file with its box; after a load the loaded data is
// used once, as a run would. Nothing may fault.
//
// The seed corpus (fuzz/corpus/instalacion) holds each installed file behind
// its byte.
#include <cstdint>
#include <memory>
#include <string>

#include "filing/clsGestor_XML.h"
#include "fuzz/FuzzSupport.h"
#include "interfaces/ClsProcesadorImpresion.h"
#include "interfaces/clsGestorErrores.h"
#include "interfaces/clsGestorMensajes.h"
#include "interfaces/clsGestorObjetos.h"
#include "interfaces/clsGestorParametros.h"
#include "interfaces/clsInterfazAlmacenamiento.h"
#include "interfaces/clsProcesadorFicheros.h"
#include "runtime/Collection.h"
#include "runtime/ProgramFolder.h"

namespace {

// The installation files, in the order of the selecting byte.
enum Fichero : std::uint8_t {
  kParEntrada,   // _PRN/PAR_ENTRADA.TXT: the parameter definitions
  kObjetos,      // _OBJ/OBJ_OBJ.TXT (with the installed OBJ_PRO.TXT)
  kPropiedades,  // _OBJ/OBJ_PRO.TXT (with the installed OBJ_OBJ.TXT)
  kFormato,      // a record layout: _PRN/F_ENT.TXT, F_PDF.TXT, F_PDF_S.TXT
  kXml,          // _PRN/F_XML.TXT: the filing file's element layout
  kErrores,      // _PRN/F_LOG.TXT: the error file's record
  kImpresos,     // _PRN/DEF_IMP.TXT: the print definitions
  kMensajes,     // _PRN/MENSAJES.TXT: the message texts
  kCuantos
};

void CargarObjetos(const std::string& objetos, const std::string& propiedades) {
  auto almacen = std::make_shared<clsInterfazAlmacenamiento>();
  almacen->strFicheroObjetos(objetos);
  almacen->strFicheroPropiedades(propiedades);
  rt::ObjectRef referencia = almacen;
  clsGestorObjetos gestor;
  if (gestor.booCargar(referencia)) {
    auto valores = rt::Collection::create();
    for (const char* objeto : {"DECLARACION", "DECLARANTE", "DEC_300"}) {
      if (gestor.booNuevoObjeto(objeto, valores)) {
        auto propiedades_ = rt::Collection::create();
        gestor.ObtenerPropiedades(objeto, propiedades_);
      }
    }
    std::string objeto, propiedad;
    gestor.booObtenerObjetoPropiedad(1001, objeto, propiedad);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quarnel::fuzz::Preparar();
  if (size < 1) return 0;
  const std::string fichero = quarnel::fuzz::Escribir("INSTALACION.TXT", quarnel::fuzz::Texto(data + 1, size - 1));
  switch (data[0] % kCuantos) {
    case kParEntrada: {
      clsGestorParametros gestor;
      gestor.booCargarConfiguracion(fichero);
      break;
    }
    case kObjetos: CargarObjetos(fichero, rt::ProgramPath("_OBJ", "OBJ_PRO.TXT")); break;
    case kPropiedades: CargarObjetos(rt::ProgramPath("_OBJ", "OBJ_OBJ.TXT"), fichero); break;
    case kFormato: {
      clsProcesadorFicheros procesador;
      if (procesador.booCargarFormato(fichero)) {
        auto errores = rt::Collection::create();
        procesador.booComprobarFormato("R300", errores);
      }
      break;
    }
    case kXml: {
      clsGestor_XML gestor;
      gestor.strQELNET(quarnel::fuzz::Carpeta() + "/QELNET.TXT");
      gestor.booCargarFormato(fichero);
      break;
    }
    case kErrores: {
      clsGestorErrores gestor;
      gestor.strFicheroErrores(quarnel::fuzz::Carpeta() + "/ERRORES.TXT");
      if (gestor.booCargarFormato(fichero)) {
        auto errores = rt::Collection::create();
        gestor.booAgregarError(1, "001", "GRV", "texto", "ref", errores);
      }
      break;
    }
    case kImpresos: {
      ClsProcesadorImpresion procesador;
      procesador.booCargarDefinicion(fichero);
      break;
    }
    case kMensajes: {
      clsGestorMensajes gestor;
      gestor.strFichero(fichero);
      if (gestor.booCargar()) {
        gestor.strMensaje("001", "GRV", "C");
        gestor.strMensaje("098", "MEN", "E");
      }
      break;
    }
  }
  return 0;
}
