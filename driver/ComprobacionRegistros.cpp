// The checks of a declaration's record lines before anything is loaded:
// every line against its record's layout, then the declaration as a whole
// against its record conditions (R01 first, exactly one R05). Findings become
// "050" entries of the run's error collection, never boxes.
#include <cstdint>
#include <string>
#include <string_view>

#include "driver/clsDravon.h"
#include "interfaces/clsProcesadorFicheros.h"
#include "output/MensajesDravon.h"
#include "runtime/Fault.h"
#include "runtime/Trap.h"
#include "runtime/Variant.h"

using namespace salida::mensajes;

namespace {

// A data file saved as UTF-8 by an editor begins with that encoding's
// byte-order mark, which the host does not see and no record type begins
// with: the entries of such a line say so, as the parameter-file check does.
constexpr std::string_view kMarcaUtf8 = "\xEF\xBB\xBF";

std::string strFalloDeLinea(const std::string& p_strRegistro, const std::string& p_strFallo) {
  if (p_strRegistro.compare(0, kMarcaUtf8.size(), kMarcaUtf8) != 0) return p_strFallo;
  return p_strFallo +
         ": la línea empieza por una marca de UTF-8; guarde el fichero de datos como texto Windows-1252 sin marca";
}

}  // namespace

std::string clsDravon::strTipoRegistro(const std::string& p_strRegistro) {
  std::string strError;
  return rt::Required(clsProcesadorFicheros).strExtraerValorCampo(p_strRegistro, "TIPO_REG", "", 0, strError);
}

bool clsDravon::booComprobarFormatoRegistros(const rt::CollectionRef& p_Registros,
                                             const rt::CollectionRef& p_colErrores,
                                             const std::string& p_strReferencia) {
  rt::Trap trap("Comprobar formato registros");
  trap([&] {
    for (const rt::Variant& registro : *p_Registros) {
      // Each line is tested, also after a broken one; every fault text of a
      // broken line is one entry, as the layout processor words it.
      trap([&] {
        const rt::CollectionRef colFallos = rt::Collection::create();
        const std::string strRegistro = registro.toString();
        if (rt::Required(clsProcesadorFicheros).booComprobarFormato(strRegistro, colFallos)) return;
        trap.fail();
        for (const rt::Variant& fallo : *colFallos)
          trap([&] {
            AgregarEntrada(m050, strFalloDeLinea(strRegistro, fallo.toString()), p_strReferencia, p_colErrores);
          });
      });
    }
  });
  return trap.ok();
}

bool clsDravon::booComprobarCondicionesRegistros(const rt::CollectionRef& p_Registros,
                                                 const rt::CollectionRef& p_colErrores,
                                                 const std::string& p_strReferencia) {
  rt::Trap trap("Comprobar condiciones registros");
  const rt::CollectionRef colCondiciones = rt::Collection::create();
  trap.step([&] { return booAñadirCondicion("R01", 1, 1, strTextoMensaje(m051), colCondiciones); });
  if (trap.ok()) trap.step([&] { return booAñadirCondicion("R05", 0, 1, strTextoMensaje(m124), colCondiciones); });
  // The conditions added so far are verified even when adding one failed.
  trap.step([&] { return booVerificarCondiciones(p_Registros, colCondiciones, p_strReferencia, p_colErrores); });
  return trap.ok();
}

bool clsDravon::booAñadirCondicion(const std::string& p_strTipoRegistro, std::int32_t p_intPosicion,
                                   std::int32_t p_intNumero, const std::string& p_strMensaje,
                                   const rt::CollectionRef& p_colCondiciones) {
  rt::Trap trap("Añadir Condición");
  trap([&] {
    const rt::CollectionRef colCondicion = rt::Collection::create();
    colCondicion->Add(p_strTipoRegistro);
    colCondicion->Add(p_intPosicion);
    colCondicion->Add(p_intNumero);
    colCondicion->Add(p_strMensaje);
    p_colCondiciones->Add(colCondicion);
  });
  return trap.ok();
}

bool clsDravon::booVerificarCondiciones(const rt::CollectionRef& p_Registros, const rt::CollectionRef& p_colCondiciones,
                                        const std::string& p_strReferencia, const rt::CollectionRef& p_colErrores) {
  rt::Trap trap("Añadir Condición");
  trap([&] {
    for (const rt::Variant& condicion : *p_colCondiciones) {
      // Every condition is verified, also after one that does not hold.
      trap([&] {
        const rt::CollectionRef colCondicion = condicion.toCollection();
        const std::string strTipo = colCondicion->Item(1).toString();
        const std::int32_t intPosicion = colCondicion->Item(2).toLong();
        const std::int32_t intNumero = colCondicion->Item(3).toLong();
        bool booCumple = false;
        if (intPosicion > 0) {
          // A position past the last line holds no record of that type.
          booCumple = intPosicion <= p_Registros->Count() &&
                      strTipoRegistro(p_Registros->Item(intPosicion).toString()) == strTipo;
        } else {
          std::int32_t intVistos = 0;
          for (const rt::Variant& registro : *p_Registros)
            if (strTipoRegistro(registro.toString()) == strTipo) ++intVistos;
          booCumple = intVistos == intNumero;
        }
        if (booCumple) return;
        trap.fail();
        Informar(m050, colCondicion->Item(4).toString(), p_strReferencia, p_colErrores);
      });
    }
  });
  return trap.ok();
}

std::string clsDravon::strExtraerValorCampo(const rt::CollectionRef& p_Registros, const std::string& p_strTipoRegistro,
                                            const std::string& p_strCampo) {
  rt::Trap trap("Extraer el Valor de un Campo");
  std::string strValor;
  trap([&] {
    for (const rt::Variant& registro : *p_Registros) {
      const std::string strRegistro = registro.toString();
      if (strTipoRegistro(strRegistro) != p_strTipoRegistro) continue;
      std::string strError;
      strValor = rt::Required(clsProcesadorFicheros).strExtraerValorCampo(strRegistro, p_strCampo, "", 0, strError);
      return;
    }
  });
  return strValor;
}
