// The managers of the default installation (install/), each loaded as the
// program's start-up loads it. Every function takes the test's own manager,
// so that a test may hand one of its own kind (one that notes its calls or
// breaks one), and gives what the manager's loading calls give.
//
//   auto objetos = std::make_shared<clsGestorObjetos>();
//   ASSERT_TRUE(quarnel::test::CargarObjetosInstalados(*objetos));
//   ASSERT_TRUE(quarnel::test::CargarParametrosInstalados(*parametros, dir.write("P.INI", "[PARAMETROS]\r\n")));
//   ASSERT_TRUE(quarnel::test::CargarImpresionInstalada(*impresora));
//
// The functions are inline, so that a test links only the libraries of the
// managers it loads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "filing/clsGestor_XML.h"
#include "interfaces/ClsProcesadorImpresion.h"
#include "interfaces/clsGestorErrores.h"
#include "interfaces/clsGestorMensajes.h"
#include "interfaces/clsGestorObjetos.h"
#include "interfaces/clsGestorParametros.h"
#include "interfaces/clsInterfazAlmacenamiento.h"
#include "interfaces/clsProcesadorFicheros.h"
#include "runtime/Object.h"
#include "tests/support/TestSupport.h"

namespace quarnel::test {

// The object and property definitions of _OBJ (OBJ_OBJ.TXT, OBJ_PRO.TXT).
inline bool CargarObjetosInstalados(clsGestorObjetos& p_Gestor) {
  auto almacen = std::make_shared<clsInterfazAlmacenamiento>();
  almacen->strFicheroObjetos(installPath("_OBJ/OBJ_OBJ.TXT"));
  almacen->strFicheroPropiedades(installPath("_OBJ/OBJ_PRO.TXT"));
  rt::ObjectRef referencia = almacen;
  return p_Gestor.booCargar(referencia);
}

// The message texts of _PRN/MENSAJES.TXT.
inline bool CargarMensajesInstalados(clsGestorMensajes& p_Gestor) {
  p_Gestor.strFichero(prnPath("MENSAJES.TXT"));
  return p_Gestor.booCargar();
}

// The parameter definitions of _PRN/PAR_ENTRADA.TXT, then the test's
// parameter file `p_strIni`; false too when that file has no [PARAMETROS].
inline bool CargarParametrosInstalados(clsGestorParametros& p_Gestor, const std::string& p_strIni) {
  bool hay = false;
  return p_Gestor.booCargarConfiguracion(prnPath("PAR_ENTRADA.TXT")) && p_Gestor.booCargarParametros(p_strIni, hay) &&
         hay;
}

// A record layout of _PRN: "F_ENT.TXT" (the data file), "F_PDF.TXT" and
// "F_PDF_S.TXT" (the barcode records of each regime).
inline bool CargarFormatoInstalado(clsProcesadorFicheros& p_Procesador, const std::string& p_strFormato) {
  return p_Procesador.booCargarFormato(prnPath(p_strFormato));
}

// The error-file layout of _PRN/F_LOG.TXT, the entries going to `p_strFichero`.
inline bool CargarErroresInstalados(clsGestorErrores& p_Gestor, const std::string& p_strFichero) {
  p_Gestor.strFicheroErrores(p_strFichero);
  return p_Gestor.booCargarFormato(prnPath("F_LOG.TXT"));
}

// The print forms of _PRN/DEF_IMP.TXT alone.
inline bool CargarDefinicionInstalada(ClsProcesadorImpresion& p_Procesador) {
  return p_Procesador.booCargarDefinicion(prnPath("DEF_IMP.TXT"));
}

// The print forms with the pictures of _WMF, printing on the printer "PDF"
// (jobs in the program folder's _IMPRESION/PDF), initialised.
inline bool CargarImpresionInstalada(ClsProcesadorImpresion& p_Procesador) {
  if (!CargarDefinicionInstalada(p_Procesador)) return false;
  p_Procesador.strImpresora("PDF");
  p_Procesador.strRutaWMF(installPath("_WMF"));
  return p_Procesador.booInicializar();
}

// The filing layout of _PRN/F_XML.TXT with the program's limits (100
// declarations, 150,000 bytes), the envelope copied to `p_strQELNET`.
inline bool CargarPresentacionInstalada(clsGestor_XML& p_Gestor, const std::string& p_strQELNET) {
  p_Gestor.strQELNET(p_strQELNET);
  p_Gestor.lngMaxDeclaraciones(100);
  p_Gestor.lngMaxTamaño(150000);
  return p_Gestor.booCargarFormato(prnPath("F_XML.TXT"));
}

}  // namespace quarnel::test
