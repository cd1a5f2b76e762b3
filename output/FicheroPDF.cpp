// The barcode data record of one declaration and its images.
//
// booActualizarNumPartidasMAC rebuilds TABLA_PARTIDAS of the file-form values
// with every box renumbered to its number on the return's form, each row
// keyed "K_" & the new number, in the old order, the new table in the old
// one's place. An unknown model fails, its rows renumbered with offset 0; two
// rows that renumber alike fault and leave the old table as it was. Either
// way a box titled "booActualizarNumPartidasMAC" says why.
//
// booGenerarFicheroPDF is true when the record was made, stored and written;
// a failed copy to QELPDF.TXT and an image builder that makes no image do
// not fail it. A fault shows a box titled "Obtener Fichero PDF" and gives
// false; no record then reaches colPDF or QELPDF.TXT.
#include "output/FicheroPDF.h"

#include <memory>
#include <string>

#include "conversions/FuncionesBasicas.h"
#include "declarations/Modelos.h"
#include "interfaces/clsGestorObjetos.h"
#include "interfaces/clsPDF.h"
#include "interfaces/clsProcesadorFicheros.h"
#include "interfaces/clsTemporal.h"
#include "output/clsDravonSalida.h"
#include "runtime/Component.h"
#include "runtime/Fault.h"
#include "runtime/ProgramFolder.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"
#include "runtime/Trap.h"

namespace {

constexpr char kTitulo[] = "Obtener Fichero PDF";
constexpr char kTituloPartidas[] = "booActualizarNumPartidasMAC";
constexpr char kTablaPartidas[] = "TABLA_PARTIDAS";
constexpr char kRegistro[] = "PDFIVA";

}  // namespace

namespace salida {

std::int32_t lngPartidaDelImpreso(std::int32_t p_lngPartida, std::int32_t p_lngDesplazamiento) {
  if (p_lngPartida >= 1000 && p_lngPartida <= 6000) return p_lngPartida - p_lngDesplazamiento;
  if (p_lngPartida >= 6001 && p_lngPartida <= 7000) return p_lngPartida - 6000;
  if (p_lngPartida >= 7001 && p_lngPartida <= 8000) return p_lngPartida - 7000;
  return p_lngPartida;
}

// An unknown model also gets 32 here; GenerarFicheroPDF never gets that far with one, because the
// renumbering has already failed.
std::int16_t intTamanoPDF(const std::string& p_strModelo) {
  if (p_strModelo == "390") return 46;
  if (p_strModelo == "391") return 40;
  return 32;
}

}  // namespace salida

bool clsDravonSalida::booObtenerFicheroPDF(const rt::CollectionRef& p_colDEC_Valores, bool, bool, ::clsPDF& p_clsPDF,
                                           const rt::CollectionRef& p_colPDF) {
  rt::Trap trap(kTitulo);
  auto mac = rt::Collection::create();
  std::string modelo;
  trap([&] { modelo = valores(p_colDEC_Valores).texto("DECLARACION", "MODELO"); });
  if (trap.ok()) {
    trap([&] {
      std::unique_ptr<iDeclaracion> declaracion = modelos::CrearDeclaracion(modelo);
      if (!declaracion) rt::raise(rt::kInvalidCall, "Modelo desconocido '" + modelo + "'");
      if (!declaracion->booObtenerMAC_FIC(rt::Required(clsGestorObjetos), p_colDEC_Valores, mac)) trap.fail();
    });
  }
  if (trap.ok()) trap.step([&] { return booGenerarFicheroPDF(modelo, p_colDEC_Valores, mac, p_clsPDF, p_colPDF); });
  return trap.ok();
}

bool clsDravonSalida::booGenerarFicheroPDF(const std::string& p_strModelo, const rt::CollectionRef& p_colDEC_Valores,
                                           const rt::CollectionRef& p_MAC_FIC, ::clsPDF& p_clsPDF,
                                           const rt::CollectionRef& p_colPDF) {
  rt::Trap trap(kTitulo);
  // The record needs the store and both layouts before anything is changed.
  ::clsProcesadorFicheros* procesador = nullptr;
  trap([&] {
    rt::Required(clsGestorObjetos);
    const modelos::Modelo* m = modelos::BuscarModelo(p_strModelo);
    const bool simplificado = m != nullptr && m->regimen == modelos::Regimen::Simplificado;
    ::clsProcesadorFicheros& general = rt::Required(clsProcesadorPDF);
    ::clsProcesadorFicheros& simplificada = rt::Required(clsProcesadorPDF_Simp);
    procesador = simplificado ? &simplificada : &general;
  });
  if (trap.failed()) return false;
  const decl::ValoresDeclaracion v = valores(p_colDEC_Valores);

  trap.step([&] { return booActualizarNumPartidasMAC(p_strModelo, p_MAC_FIC); });

  // The direct-debit mark follows the account the record carries: the print
  // values may have emptied it after the barcode values were worked out, and
  // an account of zeros is none.
  if (trap.ok()) {
    trap([&] {
      const std::string marca = strMarcaDomiciliacion(v);
      v.asignar("OTROS", "PDF_DOMICILIACION", rt::Variant(marca));
      rt::Collection& mac = rt::Required(p_MAC_FIC);
      if (mac.Exists("OTROS.PDF_DOMICILIACION")) mac.Set("OTROS.PDF_DOMICILIACION", rt::Variant(marca));
    });
  }

  std::string registro;
  if (trap.ok()) {
    trap([&] {
      registro = FuncionesBasicas::strAnsiToOem(procesador->strGenerarRegistro(kRegistro, p_MAC_FIC));
      rt::Required(p_colPDF).Add(rt::Variant(registro), "1");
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
      p_clsPDF.intTamano(salida::intTamanoPDF(p_strModelo));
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

bool clsDravonSalida::booActualizarNumPartidasMAC(const std::string& p_strModelo, const rt::CollectionRef& p_MAC_FIC) {
  rt::Trap trap(kTituloPartidas);
  std::int32_t desplazamiento = 0;
  trap([&] {
    const modelos::Modelo* modelo = modelos::BuscarModelo(p_strModelo);
    if (modelo == nullptr)
      rt::raise(rt::kInvalidCall, "Modelo desconocido '" + p_strModelo + "': las casillas no se pueden renumerar");
    desplazamiento = modelo->desplazamiento;
  });
  trap([&] {
    rt::Collection& mac = rt::Required(p_MAC_FIC);
    const rt::CollectionRef antigua = mac.Item(kTablaPartidas).toCollection();
    if (!antigua) rt::raise(rt::kObjectRequired);
    // The new table is built aside, so that a fault leaves the old one whole.
    auto nueva = rt::Collection::create();
    for (const rt::Variant& elemento : *antigua) {
      const rt::CollectionRef fila = elemento.toCollection();
      if (!fila) rt::raise(rt::kObjectRequired);
      const std::int32_t partida = fila->Item("PARTIDA").toLong();
      const std::string valor = fila->Item("VALOR").toString();
      const std::string numero = rt::Str(salida::lngPartidaDelImpreso(partida, desplazamiento));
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

void clsDravonSalida::CopiarFicheroPDF(const std::string& p_strOrigen, const std::string& p_strDestino) {
  rt::Trap trap("CopiarFicheroPDF", rt::Trap::Box::Silent);
  // QELPDF.TXT is replaced for every declaration: synced once when the run
  // ends, not at every copy.
  trap([&] { rt::CopyFile(p_strOrigen, p_strDestino, rt::CopyPermissions::Target, rt::Durability::Deferred); });
}

void clsDravonSalida::BorrarFicheroPDF(const std::string& p_strFichero) {
  rt::Trap trap("BorrarFicheroPDF", rt::Trap::Box::Silent);
  trap([&] { rt::DeleteFile(p_strFichero); });
}
