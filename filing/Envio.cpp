// Declarations, the data part and its digest, the envelope, its copy, the
// compressed filing file and the two limits (count and size).
//
// Files of one generation:
//   pending declarations  the DECLAR blocks, appended as declarations come
//   data part             "<R0>" ... "</DATOS>" (no line end after the last)
//   envelope              "<ENVIO>", section RC with the data part's digest,
//                         the data part, "</ENVIO>"
//   strQELNET             a byte copy of the envelope
//   filing file           the envelope, compressed
// A step whose file could not be written completely stops the generation
// before anything is built from that file.
#include <cstdio>
#include <memory>
#include <string>

#include "filing/Datos_XML.h"
#include "interfaces/clsCompresor.h"
#include "interfaces/clsMD5.h"
#include "interfaces/clsTemporal.h"
#include "runtime/Clock.h"
#include "runtime/Component.h"
#include "runtime/Fault.h"
#include "runtime/MessageBox.h"
#include "runtime/System.h"
#include "runtime/TextFile.h"
#include "runtime/Trap.h"

namespace {

constexpr std::size_t kTrozo = 512;

struct CierreFichero {
  std::FILE* f = nullptr;
  ~CierreFichero() {
    if (f) std::fclose(f);
  }
};

}  // namespace

void clsGestor_XML::Datos::AddDeclaracion(const rt::CollectionRef& p_Datos, const rt::CollectionRef& p_colPDF,
                                          bool p_booPresentador) {
  rt::Trap trap("Añadir declaración");
  // One clock reading serves every date and time element of the block.
  const rt::Date momento = trap.value([] { return rt::Now(); }, rt::Date{});
  FicheroXML fichero;
  trap([&] { AbrirFichero(strFicheroDeclaraciones, fichero); });
  trap([&] {
    const std::int32_t numero = colDeclaracionesXML->Count() + (p_booPresentador ? 0 : 1);
    EscribirLinea(fichero, "<DECLAR NAME='" + std::to_string(numero) + "'>", true);
  });
  trap([&] { EscribirSeccion("RI", fichero, p_Datos, true, momento); });
  trap([&] { EscribirSeccion(strNomRegistroP, fichero, p_Datos, false, momento); });
  trap([&] { EscribirLinea(fichero, "</DECLAR>", true); });
  trap([&] { CerrarFichero(fichero); });
  // The caller's collection itself is kept and read at the generation.
  trap([&] { colDeclaracionesXML->Add(rt::Variant(rt::ObjectRef(p_colPDF))); });
}

bool clsGestor_XML::Datos::booGenerarFichero(const std::string& p_strFichero, const rt::CollectionRef& p_colDatos,
                                             bool p_booPresentador) {
  rt::Trap trap("Generar fichero");

  if (trap.when([&] { return colDeclaracionesXML->Count() > lngMaxDeclaraciones; })) {
    strCodigoError = "E1";
    trap([&] { rt::DeleteFile(strFicheroDeclaraciones); });
    return false;
  }
  // A declaration that could not be written completely makes the filing
  // incomplete: nothing is built from it.
  if (booFalloFichero) return false;

  // "FCREAC" and "HCREAC" show one clock reading, so date and time agree.
  const rt::Date momento = trap.value([] { return rt::Now(); }, rt::Date{});

  std::shared_ptr<clsTemporal> temporal;
  std::string rutaDatos;
  trap([&] {
    temporal = rt::CreateObjectAs<clsTemporal>(ClassIds::kTemporal);
    rutaDatos = temporal->strNombreFichero();
  });
  if (trap.failed()) return false;

  FicheroXML datos;
  AbrirFichero(rutaDatos, datos);
  EscribirSeccion("R0", datos, p_colDatos, true, momento);
  trap([&] {
    const std::int32_t cuenta = colDeclaracionesXML->Count() - (p_booPresentador ? 1 : 0);
    EscribirLinea(datos, "<RD NUMERO='" + std::to_string(cuenta) + "'>", true);
  });
  CerrarFichero(datos);
  if (trap.failed() || booFalloFichero) return false;

  if (!booConcatenarFicheros(rutaDatos, strFicheroDeclaraciones)) return false;

  AbrirFichero(rutaDatos, datos);
  EscribirLinea(datos, "</RD>", true);
  EscribirLinea(datos, "<DATOS>", true);
  const std::int32_t primero = p_booPresentador ? 0 : 1;
  for (std::int32_t i = 1; i <= colDeclaracionesXML->Count() && trap.ok(); ++i) {
    trap([&] {
      const rt::CollectionRef textos = colDeclaracionesXML->Item(i).toCollection();
      if (!textos) rt::raise(rt::kObjectRequired);
      EscribirLinea(datos, "<REG NAME='" + std::to_string(primero + i - 1) + "'>", true);
      for (std::int32_t j = 1; j <= textos->Count(); ++j) {
        EscribirLinea(datos, "<SUBREG ORDEN='" + std::to_string(j) + "'>" + textos->Item(j).toString() + "</SUBREG>",
                      true);
      }
      EscribirLinea(datos, "</REG>", true);
    });
  }
  EscribirLinea(datos, "</DATOS>", false);
  CerrarFichero(datos);
  if (trap.failed() || booFalloFichero) return false;

  return booCrearFichero(rutaDatos, p_strFichero, momento);
}

bool clsGestor_XML::Datos::booConcatenarFicheros(const std::string& destino, const std::string& origen) {
  rt::Trap trap("Concatenar Ficheros");
  CierreFichero fuente, meta;
  trap([&] {
    std::int64_t quedan = rt::FileLen(origen);
    if (rt::DirectoryExists(origen))
      rt::raise(rt::kPathFileAccess, rt::faultDescription(rt::kPathFileAccess) + ": " + origen);
    fuente.f = rt::OpenStream(origen, "rb");
    if (!fuente.f) rt::raise(rt::kFileNotFound, rt::faultDescription(rt::kFileNotFound) + ": " + origen);
    if (rt::DirectoryExists(destino))
      rt::raise(rt::kPathFileAccess, rt::faultDescription(rt::kPathFileAccess) + ": " + destino);
    meta.f = rt::OpenStream(destino, "ab");
    if (!meta.f) rt::raise(rt::kPathFileAccess, rt::faultDescription(rt::kPathFileAccess) + ": " + destino);
    char trozo[kTrozo];
    while (quedan > 0) {
      const std::size_t n = quedan < static_cast<std::int64_t>(kTrozo) ? static_cast<std::size_t>(quedan) : kTrozo;
      if (std::fread(trozo, 1, n, fuente.f) != n) {
        rt::raise(rt::kInputPastEnd, rt::faultDescription(rt::kInputPastEnd) + ": " + origen);
      }
      if (std::fwrite(trozo, 1, n, meta.f) != n)
        rt::raise(rt::kDeviceIO, rt::faultDescription(rt::kDeviceIO) + ": " + destino);
      quedan -= static_cast<std::int64_t>(n);
    }
    // The bytes must be on their way to the disk before the join counts.
    if (std::fflush(meta.f) != 0) rt::raise(rt::kDeviceIO, rt::faultDescription(rt::kDeviceIO) + ": " + destino);
  });
  return trap.ok();
}

bool clsGestor_XML::Datos::booCrearFichero(const std::string& rutaDatos, const std::string& p_strFichero,
                                           const rt::Date& momento) {
  rt::Trap trap("Crear fichero");

  // The digest of exactly the bytes of the data part.
  std::optional<std::string> hash;
  trap([&] {
    auto md5 = rt::CreateObjectAs<clsMD5>(ClassIds::kMD5);
    md5->booFichero(true);
    if (md5->booGenerar(rutaDatos)) {
      hash = md5->strMD5();
    } else {
      rt::MsgBox("Error al generar el MD5", "Generar fichero", rt::MsgIcon::Critical, rt::MsgButtons::Ok);
    }
  });
  if (!hash) return false;

  std::shared_ptr<clsTemporal> temporal;
  std::string rutaEnvio;
  trap([&] {
    temporal = rt::CreateObjectAs<clsTemporal>(ClassIds::kTemporal);
    rutaEnvio = temporal->strNombreFichero();
  });
  if (trap.failed()) return false;

  FicheroXML envio;
  AbrirFichero(rutaEnvio, envio);
  EscribirLinea(envio, "<ENVIO>", true);
  EscribirSeccion("RC", envio, nullptr, true, momento, hash);
  CerrarFichero(envio);
  if (booFalloFichero) return false;

  if (!booConcatenarFicheros(rutaEnvio, rutaDatos)) return false;

  AbrirFichero(rutaEnvio, envio);
  EscribirLinea(envio, "", true);  // ends the line "</DATOS>"
  EscribirLinea(envio, "</ENVIO>", true);
  CerrarFichero(envio);
  if (booFalloFichero) return false;

  CopiarFichero(rutaEnvio, strQELNET);

  trap([&] {
    auto compresor = rt::CreateObjectAs<clsCompresor>(ClassIds::kCompresor);
    compresor->AgregarFichero(rutaEnvio);
    if (!compresor->booComprimir(p_strFichero)) {
      rt::MsgBox("Error al comprimir fichero", "Crear Fichero", rt::MsgIcon::Information, rt::MsgButtons::Ok);
      trap.fail();
    }
  });
  if (trap.failed()) return false;

  // Both limits are strict: a file of exactly lngMaxTamaño bytes is kept.
  trap([&] {
    if (rt::FileLen(p_strFichero) > lngMaxTamaño) {
      strCodigoError = "E2";
      rt::DeleteFile(p_strFichero);
      trap.fail();
    }
  });
  return trap.ok();
}

void clsGestor_XML::Datos::CopiarFichero(const std::string& origen, const std::string& destino) {
  // The copy replaces the target only when complete; it is a convenience for
  // the host, so a failure here does not stop the filing.
  rt::Trap trap("Copiar fichero", rt::Trap::Box::Silent);
  trap([&] { rt::CopyFile(origen, destino); });
}
