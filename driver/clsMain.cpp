#include "driver/clsMain.h"

#include <cerrno>
#include <cstring>

#include "conversions/FuncionesBasicas.h"
#include "driver/Componentes.h"
#include "driver/Principal.h"
#include "driver/clsDravon.h"
#include "filing/clsGestor_XML.h"
#include "interfaces/ClassIds.h"
#include "interfaces/ClsProcesadorImpresion.h"
#include "interfaces/CodigosMensaje.h"
#include "interfaces/clsGestorErrores.h"
#include "interfaces/clsGestorMensajes.h"
#include "interfaces/clsGestorObjetos.h"
#include "interfaces/clsGestorParametros.h"
#include "interfaces/clsInterfazAlmacenamiento.h"
#include "interfaces/clsProcesadorFicheros.h"
#include "progress/clsGestorProgreso.h"
#include "runtime/Clock.h"
#include "runtime/CodePage.h"
#include "runtime/Component.h"
#include "runtime/MessageBox.h"
#include "runtime/ProgramFolder.h"
#include "runtime/Signals.h"
#include "runtime/System.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"
#include "runtime/Trap.h"

using namespace CodigosMensaje;

namespace {

// Limits of one internet filing file.
constexpr std::int32_t kMaxDeclaraciones = 100;
constexpr std::int32_t kMaxTamaño = 150000;

// Reference of the run's start entry: ten dashes.
constexpr char kReferenciaInicio[] = "----------";
// The record type that opens a declaration, compared exactly.
constexpr char kRegistroApertura[] = "R01";
// The lock that keeps a second run out of the program folder.
constexpr char kFicheroBloqueo[] = "QEL.LCK";

// The longest line of the data file that can be a record: far beyond the
// widest record of any layout, and small enough that a file without line
// ends (a device, a large sparse file) never fills the memory.
constexpr std::size_t kLineaMaxima = 1 << 20;

// The result files the run leaves in the program folder for the host; a
// run killed while one of them was being put in place leaves its writer's
// temporary file beside it.
constexpr const char* kFicherosResultado[] = {"QELPAR.TXT", "QELDAT.TXT", "QELERR.TXT", "QELPDF.TXT", "QELNET.TXT"};
// The print processor's folder of jobs in the program folder, one folder per
// printer, and the start of the name of a job's hidden file while the job
// is written (it is renamed when the job ends).
constexpr char kCarpetaImpresion[] = "_IMPRESION";
constexpr char kTrabajoOculto[] = ".trabajo-";

// A name the system gave, as the boxes can show it (what Windows-1252
// cannot hold, as "?").
std::string Visible(const std::string& p_strNombreSistema) { return rt::Utf8ToAnsi(p_strNombreSistema); }

// The temporary folder's name must be Windows-1252 text, as every path
// inside the program is: the box that says it is not, or "".
std::string strCarpetaTemporalIlegible() {
  std::string nombre;
  if (rt::TempFolderUsable(&nombre)) return std::string();
  return "La carpeta temporal " + Visible(nombre) +
         " (variable TMPDIR) lleva caracteres que Windows-1252 no puede representar: indique en TMPDIR otra "
         "carpeta.";
}

// Deletes the previous run's error file: that exact path, and a symbolic
// link there itself, dangling or not (never the file it points to, so the
// new error file is a regular file at that path). A fault that names the
// file when it cannot be deleted.
void BorrarFicheroErrores(const std::string& p_strFichero) {
  struct stat datos {};
  if (rt::TrimBlanks(p_strFichero).empty() || !rt::LinkStatus(p_strFichero, datos)) return;
  if (!S_ISREG(datos.st_mode) && !S_ISLNK(datos.st_mode)) return;
  if (rt::RemoveFile(p_strFichero)) return;
  const int error = errno;
  const std::string que = S_ISLNK(datos.st_mode) ? "el enlace simbólico " : "el fichero ";
  std::string motivo = rt::SystemErrorText(error);
  if (error == EPERM || error == EACCES) {
    motivo = "no tiene permiso (es de otro usuario en una carpeta compartida, o la carpeta no se puede escribir)";
  }
  rt::raise(rt::kPermissionDenied, "No se puede borrar " + que + p_strFichero +
                                       " que indica F_ERRORES, donde se escribe el fichero de errores: " + motivo +
                                       ".");
}

// The filing file replaces the file that a link at F_INTERNET points to; a
// link the kernel would not follow (another user's, in a shared sticky
// folder such as /tmp) is not followed either. The box's text when such a
// link is there, else "".
std::string strEnlaceInternetProhibido(const std::string& p_strFicheroInternet) {
  std::string strEnlace;
  if (rt::TrimBlanks(p_strFicheroInternet).empty() || rt::LinksMayBeFollowed(p_strFicheroInternet, &strEnlace)) {
    return std::string();
  }
  return "F_INTERNET indica el enlace simbólico " + strEnlace +
         ", que es de otro usuario y está en una carpeta compartida por todos (con el bit de permanencia, como "
         "/tmp): el proceso no lo sigue. Borre el enlace o indique otro fichero de presentación.";
}

// Removes what a run of this program folder killed while it wrote left
// behind there: the result files' temporaries and the hidden files of
// unfinished print jobs. Only regular files of those names go; nothing
// outside the program folder is looked at. Called with the lock held, so
// that no other run is writing them.
void BorrarTemporalesAbandonados(const std::string& p_strCarpeta) {
  auto borrar = [](const std::string& ruta) {
    struct stat datos {};
    if (rt::LinkStatus(ruta, datos) && S_ISREG(datos.st_mode)) rt::RemoveFile(ruta);
  };
  for (const std::string& nombre : rt::FolderEntries(p_strCarpeta)) {
    for (const char* resultado : kFicherosResultado) {
      if (rt::IsWriterTemporary(nombre, resultado)) borrar(p_strCarpeta + "/" + nombre);
    }
  }
  const std::string impresion = p_strCarpeta + "/" + kCarpetaImpresion;
  for (const std::string& impresora : rt::FolderEntries(impresion)) {
    const std::string carpeta = impresion + "/" + impresora;
    struct stat datos {};
    if (!rt::LinkStatus(carpeta, datos) || !S_ISDIR(datos.st_mode)) continue;
    for (const std::string& nombre : rt::FolderEntries(carpeta)) {
      if (nombre.rfind(kTrabajoOculto, 0) == 0) borrar(carpeta + "/" + nombre);
    }
  }
}

std::string Prn(const std::string& fichero) { return rt::ProgramPath("_PRN", fichero); }

// "REF" and the counter in seven digits, zero-filled.
std::string Referencia(std::int32_t contador) { return "REF" + rt::ZeroPad(contador, 7); }

}  // namespace

clsMain::clsMain() {
  clsGestorParametros = rt::CreateObjectAs<::clsGestorParametros>(ClassIds::kGestorParametros);
  clsProcesadorFicheros = rt::CreateObjectAs<::clsProcesadorFicheros>(ClassIds::kProcesadorFicheros);
  ClsProcesadorImpresion = rt::CreateObjectAs<::ClsProcesadorImpresion>(ClassIds::kProcesadorImpresion);
  clsInterfazAlmacenamiento = rt::CreateObjectAs<::clsInterfazAlmacenamiento>(ClassIds::kInterfazAlmacenamiento);
  clsGestorObjetos = rt::CreateObjectAs<::clsGestorObjetos>(ClassIds::kGestorObjetos);
  clsGestorErrores = rt::CreateObjectAs<::clsGestorErrores>(ClassIds::kGestorErrores);
  // Three separate objects of one class: each is loaded with its own record layout at start-up
  // (F_ENT.TXT, F_PDF.TXT, F_PDF_S.TXT), so they cannot be merged into one.
  clsProcesadorPDF = rt::CreateObjectAs<::clsProcesadorFicheros>(ClassIds::kProcesadorFicheros);
  clsProcesadorPDF_Simp = rt::CreateObjectAs<::clsProcesadorFicheros>(ClassIds::kProcesadorFicheros);
  clsGestorXML = Componentes::CrearObjetoComo<::clsGestor_XML>(ClassIds::kGestor_XML);
  clsGestorMensajes = rt::CreateObjectAs<::clsGestorMensajes>(ClassIds::kGestorMensajes);
}

clsMain::~clsMain() {
  clsGestorParametros.reset();
  clsProcesadorFicheros.reset();
  ClsProcesadorImpresion.reset();
  clsInterfazAlmacenamiento.reset();
  clsGestorObjetos.reset();
  clsGestorErrores.reset();
  clsProcesadorPDF.reset();
  clsProcesadorPDF_Simp.reset();
  clsGestorMensajes.reset();
  clsGestorXML.reset();
  rt::UnlockFile(bloqueo_);
}

// ---- The run -------------------------------------------------------------------

bool clsMain::booRealizarDeclaraciones(::clsGestorProgreso& p_GestorProgreso) {
  // The procedures called here trap their own faults; a fault of this
  // frame fails the run without a box.
  rt::Trap trap("Realizar Declaraciones", rt::Trap::Box::Silent);
  bool booError = false;
  bool p_booHayParametros = false;

  if (!booInicializarAplicacion(p_booHayParametros)) {
    rt::MsgBox("Error en la inicialización de objetos", "Inicializar Objetos", rt::MsgIcon::Exclamation);
    booError = true;
    booArranqueFallido_ = true;
  }
  if (!booError && p_booHayParametros) {
    booHayParametros_ = true;
    const std::string carpeta = rt::ProgramFolder();
    trap([&] { Principal::booCopiarFichero(clsGestorParametros->strFicheroParametros(), carpeta + "/QELPAR.TXT"); });
    trap([&] { Principal::booCopiarFichero(clsGestorParametros->strValor("F_DATOS"), carpeta + "/QELDAT.TXT"); });
    if (trap.when([&] { return !booLeerFicheroDatos(p_GestorProgreso); })) booError = true;
    // The barcode record of the last return, replaced for every return
    // without a sync of its own, goes to the disk once.
    rt::SyncFile(carpeta + "/QELPDF.TXT");
    // Also after a failed or cancelled loop, when the error file was put in
    // place; without one, no earlier run's findings may pass for this run's.
    if (booErroresGrabados_) {
      trap([&] { Principal::booCopiarFichero(clsGestorParametros->strValor("F_ERRORES"), carpeta + "/QELERR.TXT"); });
    } else {
      rt::RemoveFile(carpeta + "/QELERR.TXT");
    }
  }
  return !booError && trap.ok();
}

// ---- Start-up --------------------------------------------------------------------

bool clsMain::booInicializarAplicacion(bool& p_booHayParametros) {
  // A fault stops start-up at once; its box names the step under way.
  rt::Trap trap("Inicializando Aplicación");
  bool booError = false;
  // Steps from the validation on run only while nothing failed and there
  // is a parameter file to work on.
  auto sigue = [&] { return !booError && p_booHayParametros; };
  auto paso = [&](const char* texto) { trap.setPrefix(texto); };

  trap([&] {
    paso("Inicializando variables ...");
    p_booHayParametros = false;
    const std::string strLineaOrdenes = Principal::strLineaOrdenes();
    const std::string strParEntrada = Prn("PAR_ENTRADA.TXT");
    const std::string strObjetos = rt::ProgramPath("_OBJ", "OBJ_OBJ.TXT");
    const std::string strPropiedades = rt::ProgramPath("_OBJ", "OBJ_PRO.TXT");

    paso("Cargando fichero de configuración ...");
    if (!clsGestorParametros->booCargarConfiguracion(strParEntrada)) booError = true;

    paso("Cargando fichero de parámetros ...");
    if (!booError && !clsGestorParametros->booCargarParametros(strLineaOrdenes, p_booHayParametros)) {
      booError = true;
    }

    if (sigue()) {
      if (const std::string strIlegible = strCarpetaTemporalIlegible(); !strIlegible.empty()) {
        rt::MsgBox(strIlegible, "Inicializando Aplicación", rt::MsgIcon::Exclamation);
        booError = true;
      }
    }

    paso("Bloqueando la carpeta del programa ...");
    if (sigue() && !booBloquearCarpeta()) booError = true;
    if (sigue()) BorrarTemporalesAbandonados(rt::ProgramFolder());

    paso("Validando Fichero de parámetros ...");
    if (sigue()) {
      std::string strMensaje;
      if (!clsGestorParametros->booValidarParametros(strMensaje)) {
        rt::MsgBox(strMensaje, "Fichero INI", rt::MsgIcon::Exclamation);
        booError = true;
      }
    }
    if (sigue()) {
      const std::string strEnlace = strEnlaceInternetProhibido(clsGestorParametros->strValor("F_INTERNET"));
      if (!strEnlace.empty()) {
        rt::MsgBox(strEnlace, "Fichero INI", rt::MsgIcon::Exclamation);
        booError = true;
      }
    }

    paso("Configurando el interfaz de almacenamiento ...");
    if (sigue()) {
      clsInterfazAlmacenamiento->strFicheroObjetos(strObjetos);
      clsInterfazAlmacenamiento->strFicheroPropiedades(strPropiedades);
    }

    paso("Cargando el gestor de Objetos ...");
    if (sigue()) {
      rt::ObjectRef almacenamiento = clsInterfazAlmacenamiento;
      if (!clsGestorObjetos->booCargar(almacenamiento)) booError = true;
      // The manager hands back the reference it keeps.
      auto devuelto = std::dynamic_pointer_cast<::clsInterfazAlmacenamiento>(almacenamiento);
      if (!devuelto) rt::raise(rt::kTypeMismatch);
      clsInterfazAlmacenamiento = devuelto;
    }

    paso("Cargando el gestor de Ficheros ...");
    if (sigue() && !clsProcesadorFicheros->booCargarFormato(Prn("F_ENT.TXT"))) booError = true;

    paso("Cargando el procesador del PDF ...");
    if (sigue() && !clsProcesadorPDF->booCargarFormato(Prn("F_PDF.TXT"))) booError = true;

    paso("Cargando el procesador del PDF Régimen Simplificado...");
    if (sigue() && !clsProcesadorPDF_Simp->booCargarFormato(Prn("F_PDF_S.TXT"))) booError = true;

    paso("Cargando el gestor XML ...");
    if (sigue()) {
      clsGestorXML->strQELNET(rt::ProgramFolder() + "/QELNET.TXT");
      clsGestorXML->lngMaxDeclaraciones(kMaxDeclaraciones);
      clsGestorXML->lngMaxTamaño(kMaxTamaño);
      if (!clsGestorXML->booCargarFormato(Prn("F_XML.TXT"))) booError = true;
    }

    paso("Cargando el gestor de Errores ...");
    if (sigue()) {
      const std::string strFicheroErrores = clsGestorParametros->strValor("F_ERRORES");
      clsGestorErrores->strFicheroErrores(strFicheroErrores);
      // The previous run's error file goes, and the journal a killed run
      // left beside it.
      BorrarFicheroErrores(strFicheroErrores);
      if (!rt::TrimBlanks(strFicheroErrores).empty()) {
        BorrarFicheroErrores(::clsGestorErrores::strFicheroDiario(strFicheroErrores));
      }
      if (!clsGestorErrores->booCargarFormato(Prn("F_LOG.TXT"))) booError = true;
    }

    paso("Cargando definición de impresos ...");
    if (sigue()) {
      if (ClsProcesadorImpresion->booCargarDefinicion(Prn("DEF_IMP.TXT"))) {
        ClsProcesadorImpresion->strImpresora(clsGestorParametros->strValor("IMPRESORA"));
      } else {
        booError = true;
      }
    }
    if (sigue()) {
      ClsProcesadorImpresion->strRutaWMF(rt::ProgramPath("_WMF"));
      ClsProcesadorImpresion->booInicializar();
    }

    paso("Cargando gestor de mensajes ...");
    if (sigue()) {
      clsGestorMensajes->strFichero(Prn("MENSAJES.TXT"));
      if (!clsGestorMensajes->booCargar()) booError = true;
    }
  });
  return trap.ok() && !booError;
}

bool clsMain::booBloquearCarpeta() {
  const std::string strBloqueo = rt::ProgramFolder() + "/" + kFicheroBloqueo;
  int error = 0;
  const int fd = rt::LockFile(strBloqueo, &error);
  if (fd >= 0) {
    bloqueo_ = fd;
    return true;
  }
  if (error == EWOULDBLOCK) {
    rt::MsgBox("Ya hay otra ejecución en curso en la carpeta del programa " + rt::ProgramFolder() +
                   ". Espere a que termine, o use otra carpeta del programa para cada ejecución "
                   "simultánea.",
               "Ejecución en Curso", rt::MsgIcon::Exclamation);
  } else {
    rt::MsgBox("No se puede bloquear el fichero " + strBloqueo + ": " + rt::SystemErrorText(error) + ".",
               "Ejecución en Curso", rt::MsgIcon::Exclamation);
  }
  return false;
}

// ---- Data-file loop ------------------------------------------------------------

std::string clsMain::strMensajeMEN(const char* p_strCodigo) const {
  // Reads IDIOMA at each call, so it needs both the parameters and the message file loaded.
  return clsGestorMensajes->strMensaje(p_strCodigo, "MEN", clsGestorParametros->strValor("IDIOMA"));
}

// Used for each record group and once more for the internet phase, so that no state of one
// clsDravon reaches the next. A manager added to the run and needed by clsDravon must be assigned
// here too.
std::unique_ptr<clsDravon> clsMain::NuevoDravon() const {
  auto dravon = std::make_unique<clsDravon>();
  dravon->clsGestorObjetos = clsGestorObjetos;
  dravon->clsProcesadorFicheros = clsProcesadorFicheros;
  dravon->ClsProcesadorImpresion = ClsProcesadorImpresion;
  dravon->clsProcesadorPDF = clsProcesadorPDF;
  dravon->clsProcesadorPDF_Simp = clsProcesadorPDF_Simp;
  dravon->clsGestorParametros = clsGestorParametros;
  dravon->clsGestorXML = clsGestorXML;
  dravon->clsGestorErrores = clsGestorErrores;
  dravon->clsGestorMensajes = clsGestorMensajes;
  return dravon;
}

bool clsMain::booLeerFicheroDatos(::clsGestorProgreso& p_GestorProgreso) {
  // Every statement is trapped on its own: a fault shows its box, fails the
  // run and the next statement runs. Once failed, no line is read.
  rt::Trap trap("Leer Fichero de Datos");
  rt::LineReader fichero;
  rt::CollectionRef colDatosInternet = rt::Collection::create();
  rt::CollectionRef colErrores = rt::Collection::create();
  rt::CollectionRef Registros = rt::Collection::create();
  std::string strFicheroDatos;
  std::string strModeloDocumento;
  std::string strCancelacion;
  auto cancelado = [&] { return trap.when([&] { return p_GestorProgreso.booCancelado(); }); };
  // Only the internet filing reads the declarations' internet data. A paper
  // run keeps none, so that its memory does not grow with the returns done.
  auto booGuardarDatosInternet = [&] {
    return trap.when([&] { return Principal::booModoInternet(clsGestorParametros->strValor("F_INTERNET")); });
  };

  trap([&] { strFicheroDatos = clsGestorParametros->strValor("F_DATOS"); });
  trap([&] { strCancelacion = strMensajeMEN(MSG_229); });

  trap([&] { p_GestorProgreso.strTituloProceso("Ostrelund"); });
  trap([&] { p_GestorProgreso.strIconoAplicacion(rt::ProgramFolder() + "/qel.ico"); });
  trap([&] { p_GestorProgreso.strMensajeCancelacion(strCancelacion); });
  trap([&] { p_GestorProgreso.curProgreso(rt::Currency()); });
  trap([&] { p_GestorProgreso.Mostrar(); });

  // A request to stop while the run waits for the data file (a pipe without
  // a writer) ends the reading.
  fichero.limitLine(kLineaMaxima);
  if (trap.ok()) trap([&] { fichero.open(strFicheroDatos, true); });

  // The journal of the error file begins with the start entry. A journal
  // that cannot be written fails the run, which then reads no line: no
  // return is printed or filed without its account.
  if (trap.when([&] { return !clsGestorErrores->booIniciarDiario(); })) trap.fail();
  auto diarioCorrecto = [&] {
    if (trap.when([&] { return !clsGestorErrores->booDiarioCorrecto(); })) trap.fail();
  };
  trap([&] {
    clsGestorErrores->booAgregarError(0, MSG_094, "MEN",
                                      strMensajeMEN(MSG_094) + " " + rt::Now().generalForm() + " " + strFicheroDatos,
                                      kReferenciaInicio, colErrores);
  });

  // The line loop. The window takes its input before every line, so that a
  // cancel request is seen between any two lines.
  std::string strLinea;
  while (trap.ok() && fichero.isOpen()) {
    trap([&] { p_GestorProgreso.ProcesarEventos(); });
    if (cancelado()) break;
    bool hayLinea = false;
    if (!trap([&] { hayLinea = fichero.readLine(strLinea); }) || !hayLinea) break;

    trap([&] {
      if (rt::UCase(clsGestorParametros->strValor("TIPO_CARACTERES")) == "ASCII") {
        strLinea = FuncionesBasicas::strOemToAnsi(strLinea);
      }
    });
    if (!rt::TrimBlanks(strLinea).empty()) {
      std::string strError;
      const std::string strTipoRegistro =
          trap.value([&] { return clsProcesadorFicheros->strExtraerValorCampo(strLinea, "TIPO_REG", "", 0, strError); },
                     std::string());
      if (strTipoRegistro == kRegistroApertura) {
        trap([&] {
          strModeloDocumento = clsProcesadorFicheros->strExtraerValorCampo(strLinea, "MODELO", "", 0, strError);
        });
        rt::CollectionRef DatosInternet = rt::Collection::create();
        if (!booTratarDeclaracion(Registros, DatosInternet, colErrores, p_GestorProgreso)) {
          trap.fail();
        } else if (DatosInternet->Count() > 0 && booGuardarDatosInternet()) {
          colDatosInternet->Add(DatosInternet);
        }
        Registros->Clear();
        diarioCorrecto();
      }
      if (trap.ok()) trap([&] { Registros->Add(strLinea); });
    }
    if (cancelado()) break;
  }
  const bool booDetenido = fichero.stopped();
  trap([&] { fichero.close(); });
  if (booDetenido) {
    // The request came while the run waited for a line, of which nothing was
    // processed: it ends the run without a question.
    rt::RequestStop(rt::StopRequest::End);
    trap([&] { p_GestorProgreso.ProcesarEventos(); });
  }

  // The last group.
  {
    rt::CollectionRef DatosInternet = rt::Collection::create();
    if (!cancelado() && trap.ok()) {
      if (!booTratarDeclaracion(Registros, DatosInternet, colErrores, p_GestorProgreso)) {
        trap.fail();
      } else if (booGuardarDatosInternet()) {
        colDatosInternet->Add(DatosInternet);
      }
      diarioCorrecto();
    }
    Registros.reset();
  }

  // End of run: the internet filing.
  if (!cancelado() && trap.ok()) {
    trap([&] { p_GestorProgreso.curProgreso(rt::Currency()); });
    std::string strFicheroInternet;
    trap([&] { strFicheroInternet = clsGestorParametros->strValor("F_INTERNET"); });
    if (trap.ok() && Principal::booModoInternet(strFicheroInternet)) {
      if (intContadorDeclaraciones_ == 0) {
        // Nothing to file: no filing file is made, and the run says why.
        rt::MsgBox("El fichero de datos " + strFicheroDatos +
                       " no contiene ninguna declaración: no se genera el fichero de la presentación "
                       "por Internet.",
                   "Leer Fichero de Datos", rt::MsgIcon::Exclamation);
        trap.fail();
      } else if (!booFaseInternet(strFicheroInternet, strModeloDocumento, colDatosInternet, colErrores,
                                  p_GestorProgreso)) {
        trap.fail();
      }
      trap([&] { p_GestorProgreso.curProgreso(p_GestorProgreso.curProgreso() + rt::Currency::fromLong(50)); });
    }
  }

  // The error file: the journal of every entry of the run, synced and put in
  // place, also after a failure or a cancellation.
  {
    std::string strProceso;
    trap([&] { strProceso = strMensajeMEN(MSG_114); });
    if (!cancelado()) trap([&] { p_GestorProgreso.strProcesoEnCurso(strProceso); });
    booErroresGrabados_ = trap.value([&] { return clsGestorErrores->booCerrarDiario(); }, false);
    if (!booErroresGrabados_) trap.fail();
  }
  if (!cancelado()) {
    trap([&] { p_GestorProgreso.curProgreso(p_GestorProgreso.curProgreso() + rt::Currency::fromLong(50)); });
  }
  colDatosInternet.reset();
  colErrores.reset();
  return trap.ok();
}

bool clsMain::booFaseInternet(const std::string& p_strFicheroInternet, const std::string& p_strModeloDocumento,
                              const rt::CollectionRef& p_colDatosInternet, const rt::CollectionRef& p_colErrores,
                              ::clsGestorProgreso& p_GestorProgreso) {
  rt::Trap trap("Leer Fichero de Datos");
  bool booError = false;
  auto cancelado = [&] { return trap.when([&] { return p_GestorProgreso.booCancelado(); }); };
  auto eventos = [&] { trap([&] { p_GestorProgreso.ProcesarEventos(); }); };

  trap([&] { clsGestorParametros->NuevaDeclaracion(); });
  trap([&] { p_GestorProgreso.strProcesoEnCurso(strMensajeMEN(MSG_113)); });
  std::unique_ptr<clsDravon> dravon;
  if (!trap([&] { dravon = NuevoDravon(); })) return false;
  rt::CollectionRef colXML = rt::Collection::create();
  eventos();

  if (!cancelado()) {
    if (trap.when(
            [&] { return !dravon->booValidarModeloEjercicioPeriodoXML(p_colDatosInternet, p_colErrores, colXML); })) {
      booError = true;
    }
  }
  eventos();
  if (!cancelado() && !booError) {
    if (trap.when([&] {
          return !dravon->booGenerarFicheroInternet(p_strFicheroInternet, p_colDatosInternet, p_colErrores, colXML);
        })) {
      booError = true;
    }
  }
  colXML.reset();
  eventos();
  if (!cancelado() && !booError) {
    if (trap.when([&] { return !dravon->booImprimirHojaInternet(p_strModeloDocumento, p_colDatosInternet); })) {
      booError = true;
    }
  }
  dravon.reset();
  return !booError && trap.ok();
}

bool clsMain::booTratarDeclaracion(const rt::CollectionRef& p_Registros, const rt::CollectionRef& p_DatosInternet,
                                   const rt::CollectionRef& p_colErrores, ::clsGestorProgreso& p_GestorProgreso) {
  // A fault here shows its box but does not fail the group, except one
  // raised by the pipeline call itself.
  rt::Trap trap("Tratar Declaración");
  bool booError = false;
  // The declaration's parameters come from one state of the parameter file.
  trap([&] { clsGestorParametros->NuevaDeclaracion(); });
  std::unique_ptr<clsDravon> dravon;
  trap([&] { dravon = NuevoDravon(); });

  // A clsDravon that could not be made is a fault at each use.
  auto objeto = [&]() -> clsDravon& {
    if (!dravon) rt::raise(rt::kObjectRequired);
    return *dravon;
  };

  if (trap.when([&] { return p_Registros->Count() > 0; })) {
    ++intContadorDeclaraciones_;
    const std::string strReferencia = Referencia(intContadorDeclaraciones_);
    trap([&] {
      p_GestorProgreso.strProcesoGeneral(strMensajeMEN(MSG_149) + std::to_string(intContadorDeclaraciones_));
    });
    trap([&] { objeto().intNumeroDeclaracionProceso(intContadorDeclaraciones_); });
    if (trap.when([&] {
          return !objeto().booProcesarDeclaracion(p_Registros, p_DatosInternet, p_colErrores, strReferencia,
                                                  p_GestorProgreso);
        })) {
      booError = true;
    }
  }
  trap([&] { p_GestorProgreso.ProcesarEventos(); });
  dravon.reset();
  return !booError;
}
