#include "output/FicheroPDF.h"

#include <memory>
#include <string>

#include "conversions/FuncionesBasicas.h"
#include "declarations/Modelos.h"
#include "driver/clsDravon.h"
#include "interfaces/clsGestorObjetos.h"
#include "interfaces/clsPDF.h"
#include "interfaces/clsProcesadorFicheros.h"
#include "interfaces/clsTemporal.h"
#include "output/ValoresObjeto.h"
#include "runtime/Component.h"
#include "runtime/Fault.h"
#include "runtime/ProgramFolder.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"
#include "runtime/Trap.h"

namespace salida {

namespace {

constexpr char kTitulo[] = "Obtener Fichero PDF";
constexpr char kTituloPartidas[] = "booActualizarNumPartidasMAC";
constexpr char kTablaPartidas[] = "TABLA_PARTIDAS";
constexpr char kRegistro[] = "PDFIVA";

bool RegimenSimplificado(const std::string& modelo) { return modelo == "310" || modelo == "391"; }

std::int32_t Renumerar(std::int32_t partida, std::int32_t desplazamiento) {
  if (partida >= 1000 && partida <= 6000) return partida - desplazamiento;
  if (partida >= 6001 && partida <= 7000) return partida - 6000;
  if (partida >= 7001 && partida <= 8000) return partida - 7000;
  return partida;
}

}  // namespace

bool booDesplazamientoModelo(const std::string& p_strModelo, std::int32_t& p_lngDesplazamiento) {
  if (p_strModelo == "300" || p_strModelo == "320" || p_strModelo == "330") {
    p_lngDesplazamiento = 1000;
  } else if (p_strModelo == "310") {
    p_lngDesplazamiento = 2000;
  } else if (p_strModelo == "331") {
    p_lngDesplazamiento = 3000;
  } else if (p_strModelo == "390") {
    p_lngDesplazamiento = 4000;
  } else if (p_strModelo == "391") {
    p_lngDesplazamiento = 5000;
  } else {
    return false;
  }
  return true;
}

std::int16_t intTamanoPDF(const std::string& p_strModelo) {
  if (p_strModelo == "390") return 46;
  if (p_strModelo == "391") return 40;
  return 32;
}

bool ActualizarNumPartidasMAC(const std::string& p_strModelo, const rt::CollectionRef& p_MAC_FIC) {
  rt::Trap trap(kTituloPartidas);
  std::int32_t desplazamiento = 0;
  trap([&] {
    if (!booDesplazamientoModelo(p_strModelo, desplazamiento)) {
      desplazamiento = 0;
      rt::raise(rt::kInvalidCall, "Modelo desconocido '" + p_strModelo + "': las casillas no se pueden renumerar");
    }
  });
  trap([&] {
    rt::Collection& mac = Requerido(p_MAC_FIC);
    const rt::CollectionRef antigua = mac.Item(kTablaPartidas).toCollection();
    if (!antigua) rt::raise(rt::kObjectRequired);
    // The new table is built aside, so that a fault leaves the old one whole.
    auto nueva = rt::Collection::create();
    for (const rt::Variant& elemento : *antigua) {
      const rt::CollectionRef fila = elemento.toCollection();
      if (!fila) rt::raise(rt::kObjectRequired);
      const std::int32_t partida = fila->Item("PARTIDA").toLong();
      const std::string valor = fila->Item("VALOR").toString();
      const std::string numero = rt::Str(Renumerar(partida, desplazamiento));
      const std::string clave = "K_" + numero;
      if (nueva->Exists(clave)) {
        rt::raise(rt::kDuplicateKey, "La casilla " + rt::Str(partida) + " se renumera a " + numero +
                                         ", como otra casilla de la declaración");
      }
      auto filaNueva = rt::Collection::create();
      filaNueva->Add(rt::Variant(numero), "PARTIDA");
      filaNueva->Add(rt::Variant(valor), "VALOR");
      nueva->Add(rt::Variant(filaNueva), clave);
    }
    const std::int32_t posicion = mac.IndexOf(kTablaPartidas);
    mac.Set(posicion, rt::Variant(nueva));
  });
  return trap.ok();
}

bool GenerarFicheroPDF(::clsGestorObjetos& p_GestorObjetos, ::clsProcesadorFicheros& p_ProcesadorGeneral,
                       ::clsProcesadorFicheros& p_ProcesadorSimplificado, const std::string& p_strModelo,
                       const rt::CollectionRef& p_colDEC_Valores, const rt::CollectionRef& p_MAC_FIC,
                       ::clsPDF& p_clsPDF, const rt::CollectionRef& p_colPDF) {
  rt::Trap trap(kTitulo);
  ValoresObjeto v(p_GestorObjetos, p_colDEC_Valores);

  if (!ActualizarNumPartidasMAC(p_strModelo, p_MAC_FIC)) trap.fail();

  // The direct-debit mark follows the account the record carries: the print
  // values may have emptied it after the barcode values were worked out.
  if (trap.ok()) {
    trap([&] {
      const std::string marca = rt::Trim(v.texto("DECLARANTE", "CODENT")).empty() ? "" : "S";
      v.asignar("OTROS", "PDF_DOMICILIACION", rt::Variant(marca));
      rt::Collection& mac = Requerido(p_MAC_FIC);
      if (mac.Exists("OTROS.PDF_DOMICILIACION")) mac.Set("OTROS.PDF_DOMICILIACION", rt::Variant(marca));
    });
  }

  std::string registro;
  if (trap.ok()) {
    trap([&] {
      ::clsProcesadorFicheros& procesador =
          RegimenSimplificado(p_strModelo) ? p_ProcesadorSimplificado : p_ProcesadorGeneral;
      registro = FuncionesBasicas::strAnsiToOem(procesador.strGenerarRegistro(kRegistro, p_MAC_FIC));
      Requerido(p_colPDF).Add(rt::Variant(registro), "1");
    });
  }

  // The temporary file stays while its component is held; it is deleted at
  // the end of the call in every case.
  std::shared_ptr<clsTemporal> temporal;
  std::string fichero;
  if (trap.ok()) {
    trap([&] {
      temporal = rt::CreateObjectAs<clsTemporal>(ClassIds::kTemporal);
      fichero = temporal->strNombreFichero();
      rt::WriteAllBytesTemporary(fichero, registro);
    });
  }

  if (trap.ok()) CopiarFicheroPDF(fichero, rt::ProgramFolder() + "/QELPDF.TXT");

  if (trap.ok()) {
    trap([&] {
      p_clsPDF.intOpcion(1);
      p_clsPDF.intTamano(intTamanoPDF(p_strModelo));
      p_clsPDF.strFichero(fichero);
      if (p_clsPDF.booGenerar()) {
        const std::int16_t imagenes = p_clsPDF.intNumImagenes();
        for (std::int16_t n = 1; n <= imagenes; ++n) {
          const std::string propiedad = "PDF_BMP_" + rt::ZeroPad(n, 2);
          v.asignar("OTROS", propiedad, rt::Variant(std::string()));
          v.asignar("OTROS", propiedad, rt::Variant(p_clsPDF.varImagen(n)));
        }
      }
    });
  }

  if (!fichero.empty()) BorrarFicheroPDF(fichero);
  return trap.ok();
}

void CopiarFicheroPDF(const std::string& p_strOrigen, const std::string& p_strDestino) {
  rt::Trap trap("CopiarFicheroPDF", rt::Trap::Box::Silent);
  trap([&] { rt::CopyFile(p_strOrigen, p_strDestino); });
}

void BorrarFicheroPDF(const std::string& p_strFichero) {
  rt::Trap trap("BorrarFicheroPDF", rt::Trap::Box::Silent);
  trap([&] { rt::DeleteFile(p_strFichero); });
}

}  // namespace salida

bool clsDravon::booObtenerFicheroPDF(const rt::CollectionRef& p_colDEC_Valores, bool, bool, ::clsPDF& p_clsPDF,
                                     const rt::CollectionRef& p_colPDF) {
  rt::Trap trap("Obtener Fichero PDF");
  auto mac = rt::Collection::create();
  std::string modelo;
  trap([&] {
    salida::ValoresObjeto v(salida::Requerido(clsGestorObjetos), p_colDEC_Valores);
    modelo = v.texto("DECLARACION", "MODELO");
  });
  if (trap.ok()) {
    trap([&] {
      std::unique_ptr<iDeclaracion> declaracion = modelos::CrearDeclaracion(modelo);
      if (!declaracion) rt::raise(rt::kInvalidCall, "Modelo desconocido '" + modelo + "'");
      if (!declaracion->booObtenerMAC_FIC(*clsGestorObjetos, p_colDEC_Valores, mac)) trap.fail();
    });
  }
  if (trap.ok()) {
    trap([&] {
      if (!salida::GenerarFicheroPDF(*clsGestorObjetos, salida::Requerido(clsProcesadorPDF),
                                     salida::Requerido(clsProcesadorPDF_Simp), modelo, p_colDEC_Valores, mac, p_clsPDF,
                                     p_colPDF)) {
        trap.fail();
      }
    });
  }
  return trap.ok();
}

bool clsDravon::booActualizarNumPartidasMAC(const std::string& p_strModelo, const rt::CollectionRef& p_MAC_FIC) {
  return salida::ActualizarNumPartidasMAC(p_strModelo, p_MAC_FIC);
}

void clsDravon::CopiarFicheroPDF(const std::string& p_strOrigen, const std::string& p_strDestino) {
  salida::CopiarFicheroPDF(p_strOrigen, p_strDestino);
}

void clsDravon::BorrarFicheroPDF(const std::string& p_strFichero) { salida::BorrarFicheroPDF(p_strFichero); }
