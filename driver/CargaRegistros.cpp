// Loading a declaration's record lines into the object store, in file
// order: "R" records through their object entries, "P" box records onto the
// property of their box, "F" records as invoice series of object FACTURAS.
// Every value is converted from its file form to its property's type.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "conversions/FuncConversionYColecciones.h"
#include "declarations/Modelos.h"
#include "driver/clsDravon.h"
#include "interfaces/clsGestorObjetos.h"
#include "interfaces/clsProcesadorFicheros.h"
#include "output/MensajesDravon.h"
#include "runtime/Fault.h"
#include "runtime/MessageBox.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"
#include "runtime/Variant.h"

using namespace salida::mensajes;
namespace conv = FuncConversionYColecciones;

namespace {

// The objects that every model's boxes may reach.
constexpr std::array<std::string_view, 5> kObjetosComunes{"DECLARACION", "DECLARANTE", "INTERNET", "OTROS", "FACTURAS"};

// True when a box of a return of this model may land on that object: the
// model's own object or one of the shared ones.
bool booObjetoDelModelo(const modelos::Modelo* p_Modelo, const std::string& p_strObjeto) {
  if (p_Modelo != nullptr && p_Modelo->objeto == p_strObjeto) return true;
  for (std::string_view comun : kObjetosComunes)
    if (comun == p_strObjeto) return true;
  return false;
}

// The box number of a box text: the whole part of the number it begins with
// (leading blanks and zeros do not matter, a text that does not begin with a
// number gives 0). Fault 6 when it does not fit in 32 bits.
std::int32_t lngNumeroPartida(const std::string& p_strTexto) {
  const double numero = std::trunc(rt::ReadLeadingNumber(p_strTexto).value());
  if (!(numero >= INT32_MIN && numero <= INT32_MAX)) rt::raise(rt::kOverflow);
  return static_cast<std::int32_t>(numero);
}

}  // namespace

bool clsDravon::booCargarDeclaracion(const rt::CollectionRef& p_Registros, const rt::CollectionRef& p_colDEC_Valores) {
  rt::Trap trap("Cargar Declaración");
  trap([&] {
    while (p_Registros->Count() > 0 && trap.ok()) {
      const std::string strRegistro = p_Registros->Item(1).toString();
      trap([&] {
        const std::string strTipo = strTipoRegistro(strRegistro);
        const char chrClase = strTipo.empty() ? '\0' : strTipo.front();
        if (chrClase == 'R') {
          const rt::CollectionRef colEntradas = rt::Collection::create();
          rt::Required(clsProcesadorFicheros).booObtenerValoresRegistro(strRegistro, colEntradas);
          for (const rt::Variant& entrada : *colEntradas) {
            if (trap.failed()) break;
            const rt::CollectionRef colEntrada = entrada.toCollection();
            if (!booAsignarFIC_DEC(rt::Required(clsGestorObjetos), colEntrada->Item("OBJETO").toString(),
                                   colEntrada->Item("PROPIEDAD").toString(), colEntrada->Item("VALOR").toString(),
                                   p_colDEC_Valores))
              trap.fail();
          }
        } else if (chrClase == 'P') {
          if (!booCargarPartida(strRegistro, p_colDEC_Valores)) trap.fail();
        } else if (chrClase == 'F') {
          const rt::CollectionRef colCampos = rt::Collection::create();
          rt::Required(clsProcesadorFicheros).booDescomponerRegistro(strRegistro, colCampos);
          // The invoice numbers must be numbers: a fault here stops the load.
          const std::int32_t lngDesde = colCampos->Item(4).toLong();
          const std::int32_t lngHasta = colCampos->Item(5).toLong();
          if (!booCargarFacturas(rt::Required(clsGestorObjetos), colCampos->Item(2).toString(),
                                 colCampos->Item(3).toString(), rt::Str(lngDesde), rt::Str(lngHasta), p_colDEC_Valores))
            trap.fail();
        }
      });
      // The line is handled, also when it failed.
      trap([&] { p_Registros->Remove(1); });
    }
  });
  return trap.ok();
}

bool clsDravon::booCargarPartida(const std::string& p_strRegistro, const rt::CollectionRef& p_colDEC_Valores) {
  rt::Trap trap("Cargar Declaración");
  trap([&] {
    const rt::CollectionRef colCampos = rt::Collection::create();
    rt::Required(clsProcesadorFicheros).booDescomponerRegistro(p_strRegistro, colCampos);
    const std::string strCodigo = colCampos->Item(1).toString();
    const std::string strPartida = colCampos->Item(2).toString();
    std::string strValor;
    for (std::int32_t i = 3; i <= colCampos->Count(); ++i) strValor += colCampos->Item(i).toString();

    // A box of the model's own values is given without the model's offset.
    const std::string strModelo = valores(p_colDEC_Valores).texto("DECLARACION", "MODELO");
    const modelos::Modelo* modelo = modelos::BuscarModelo(strModelo);
    std::int32_t lngPartida = lngNumeroPartida(strPartida);
    if (modelo != nullptr && rt::Required(clsGestorObjetos).booExistePartida(lngPartida + modelo->desplazamiento))
      lngPartida += modelo->desplazamiento;

    strValor = strConvertirValorFIC(strCodigo, strValor);

    std::string strObjeto;
    std::string strPropiedad;
    if (!rt::Required(clsGestorObjetos).booObtenerObjetoPropiedad(lngPartida, strObjeto, strPropiedad)) {
      trap.fail();
      rt::MsgBox(strTextoMensaje(m159) + strPartida, "Cargar Declaración", rt::MsgIcon::Information);
      return;
    }
    // A box lands only on the return's own model object or a shared one,
    // and an amount only on an amount: anything else would overwrite values
    // that belong elsewhere.
    std::string strFallo;
    if (!booObjetoDelModelo(modelo, strObjeto)) {
      strFallo = "la casilla " + strPartida + " corresponde a " + strObjeto + "." + strPropiedad +
                 ", que no pertenece al modelo " + strModelo;
    } else if (rt::UCase(rt::Trim(strCodigo)) == "P00IM" &&
               rt::Required(clsGestorObjetos).strTipo(strObjeto, strPropiedad) != "CUR") {
      strFallo = "el registro " + strCodigo + " de la casilla " + strPartida + " es un importe y " + strObjeto + "." +
                 strPropiedad + " no lo es";
    }
    if (!strFallo.empty()) {
      trap.fail();
      Informar(m050, strFallo, strReferencia_, colErrores_);
      return;
    }
    if (!booAsignarFIC_DEC(rt::Required(clsGestorObjetos), strObjeto, strPropiedad, strValor, p_colDEC_Valores))
      trap.fail();
  });
  return trap.ok();
}

std::string clsDravon::strConvertirValorFIC(const std::string& p_strTipo, const std::string& p_strValor) {
  rt::Trap trap("Convertir valor FIC");
  std::string strResultado = p_strValor;
  trap([&] {
    if (rt::UCase(rt::Trim(p_strTipo)) != "P00IM") return;
    // An amount in cents: the decimal point goes before the last two digits,
    // after zero-filling a value of fewer than three digits behind its sign
    // ("5" is 0.05, "-5" is -0.05, "" is zero).
    std::string strSigno;
    std::string strDigitos = p_strValor;
    if (!strDigitos.empty() && (strDigitos.front() == '-' || strDigitos.front() == '+')) {
      strSigno = strDigitos.substr(0, 1);
      strDigitos.erase(0, 1);
    }
    if (strDigitos.size() < 3) strDigitos.insert(0, 3 - strDigitos.size(), '0');
    const std::size_t n = strDigitos.size();
    strResultado = strSigno + strDigitos.substr(0, n - 2) + "." + strDigitos.substr(n - 2);
  });
  return strResultado;
}

bool clsDravon::booAsignarFIC_DEC(::clsGestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                                  const std::string& p_strPropiedad, const std::string& p_strValor,
                                  const rt::CollectionRef& p_colDEC_Valores) {
  rt::Trap trap("Asignar FIC_MEM");
  trap([&] {
    const std::string strTipo = p_GestorObjetos.strTipo(p_strObjeto, p_strPropiedad);
    const std::int16_t intDecimales =
        rt::Variant(p_GestorObjetos.lngDecimales(p_strObjeto, p_strPropiedad)).toInteger();
    rt::Variant valor;
    if (strTipo == "CUR") {
      valor = conv::curBAS_MEM(p_strValor, intDecimales);
    } else if (strTipo == "STR") {
      valor = conv::strFIC_MEM(p_strValor);
    } else if (strTipo == "LNG") {
      valor = conv::lngFIC_MEM(p_strValor);
    } else if (strTipo == "BOO") {
      valor = conv::booFIC_MEM(p_strValor);
    } else {
      trap.fail();
      rt::MsgBox("La propiedad '" + p_strPropiedad + "' del objeto '" + p_strObjeto + "' tiene un tipo desconocido '" +
                     strTipo + "'.",
                 "Asignar FIC_DEC", rt::MsgIcon::Information);
      return;
    }
    decl::ValoresDeclaracion(p_GestorObjetos, p_colDEC_Valores).asignar(p_strObjeto, p_strPropiedad, valor);
  });
  return trap.ok();
}

bool clsDravon::booCargarFacturas(::clsGestorObjetos& p_GestorObjetos, const std::string& p_strTipo,
                                  const std::string& p_strSerie, const std::string& p_strDesde,
                                  const std::string& p_strHasta, const rt::CollectionRef& p_colDEC_Valores) {
  rt::Trap trap("booCargarFacturas");
  trap([&] {
    // Issued and received series are numbered apart, from 01 in every
    // declaration; a kind other than these two has no keys and is passed over.
    std::int32_t* contador = nullptr;
    std::string strPrefijo;
    std::string strClase;
    if (p_strTipo == "E") {
      contador = &intFacturasEmitidas_;
      strPrefijo = "EMI_";
      strClase = "emitidas";
    } else if (p_strTipo == "R") {
      contador = &intFacturasRecibidas_;
      strPrefijo = "REC_";
      strClase = "recibidas";
    } else {
      return;
    }
    ++*contador;
    if (*contador > 12) {
      // Only 12 series of a kind fit: a thirteenth is reported, never dropped.
      trap.fail();
      Informar(m050,
               "hay más de 12 series de facturas " + strClase + "; la serie '" + p_strSerie + "' (" + p_strDesde +
                   " a " + p_strHasta + ") no se puede guardar",
               strReferencia_, colErrores_);
      return;
    }
    const std::string nn = rt::ZeroPad(*contador, 2);
    const decl::ValoresDeclaracion v(p_GestorObjetos, p_colDEC_Valores);
    v.asignar("FACTURAS", strPrefijo + "SERIE_" + nn, rt::Variant(p_strSerie));
    v.asignar("FACTURAS", strPrefijo + "INICIO_" + nn, rt::Variant(rt::Variant(p_strDesde).toLong()));
    v.asignar("FACTURAS", strPrefijo + "FIN_" + nn, rt::Variant(rt::Variant(p_strHasta).toLong()));
  });
  return trap.ok();
}
