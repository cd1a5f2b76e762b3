// The run: the managers of one batch, created and loaded at start-up, the
// data-file loop that hands each declaration to a fresh clsDravon, the
// end-of-run internet filing, the error file and the result copies left in
// the program folder for the host (QELPAR.TXT, QELDAT.TXT, QELERR.TXT).
//
// Only one run at a time may use a program folder, since the result files
// live there: once the command line names a parameter file, start-up takes
// an exclusive lock on QEL.LCK in the program folder and holds it until the
// run is released. A run that cannot take it fails at start-up and touches
// nothing of the run in progress.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Collection.h"

class clsGestorParametros;
class clsProcesadorFicheros;
class ClsProcesadorImpresion;
class clsInterfazAlmacenamiento;
class clsGestorObjetos;
class clsGestorErrores;
class clsGestor_XML;
class clsGestorMensajes;
class clsGestorProgreso;
class clsDravon;

class clsMain {
 public:
  // Creates the run's ten managers, in this order. A manager that cannot be
  // created is a fault, which goes back to the caller.
  clsMain();
  // Releases the managers (the filing-file writer last) and the lock.
  ~clsMain();
  clsMain(const clsMain&) = delete;
  clsMain& operator=(const clsMain&) = delete;

  // The whole run: start-up, the copies of the parameter and data files, the
  // data-file loop with the end of run, and the copy of the error file. True
  // when nothing failed (a cancelled run without failure included).
  bool booRealizarDeclaraciones(::clsGestorProgreso& p_GestorProgreso);

  // True when the run got past start-up with a parameter file to work on.
  bool booHayParametros() const { return booHayParametros_; }
  // True when start-up failed: the run stopped before it began its error
  // file, so whatever the error file holds is not this run's.
  bool booArranqueFallido() const { return booArranqueFallido_; }

  // The managers, each under the name of the clsDravon variable that
  // borrows it. The storage interface is held but never lent.
  std::shared_ptr<::clsGestorParametros> clsGestorParametros;
  std::shared_ptr<::clsProcesadorFicheros> clsProcesadorFicheros;  // data-file layout
  std::shared_ptr<::ClsProcesadorImpresion> ClsProcesadorImpresion;
  std::shared_ptr<::clsInterfazAlmacenamiento> clsInterfazAlmacenamiento;
  std::shared_ptr<::clsGestorObjetos> clsGestorObjetos;
  std::shared_ptr<::clsGestorErrores> clsGestorErrores;
  std::shared_ptr<::clsProcesadorFicheros> clsProcesadorPDF;       // barcode record, general regime
  std::shared_ptr<::clsProcesadorFicheros> clsProcesadorPDF_Simp;  // barcode record, simplified regime
  std::shared_ptr<::clsGestor_XML> clsGestorXML;
  std::shared_ptr<::clsGestorMensajes> clsGestorMensajes;

 private:
  // Start-up: every manager loaded from its configuration, in order; the
  // first failure skips the rest. p_booHayParametros comes back false when
  // the command line names no parameter file (no run to do).
  bool booInicializarAplicacion(bool& p_booHayParametros);
  // Takes the program folder's run lock; false, after a box, when another
  // run holds it or it cannot be taken.
  bool booBloquearCarpeta();
  // The data-file loop, the end of run and the writing of the error file.
  bool booLeerFicheroDatos(::clsGestorProgreso& p_GestorProgreso);
  // One record group through a fresh clsDravon; true unless it failed.
  bool booTratarDeclaracion(const rt::CollectionRef& p_Registros, const rt::CollectionRef& p_DatosInternet,
                            const rt::CollectionRef& p_colErrores, ::clsGestorProgreso& p_GestorProgreso);
  // The end-of-run internet phase; false when one of its steps failed.
  bool booFaseInternet(const std::string& p_strFicheroInternet, const std::string& p_strModeloDocumento,
                       const rt::CollectionRef& p_colDatosInternet, const rt::CollectionRef& p_colErrores,
                       ::clsGestorProgreso& p_GestorProgreso);
  // A new clsDravon with the run's managers lent to it.
  std::unique_ptr<clsDravon> NuevoDravon() const;
  // A message text of type "MEN" in the run's language.
  std::string strMensajeMEN(const char* p_strCodigo) const;

  // Non-empty record groups handed to the pipeline so far. 32-bit: a batch
  // may hold more than 32767 returns.
  std::int32_t intContadorDeclaraciones_ = 0;
  bool booHayParametros_ = false;
  bool booArranqueFallido_ = false;
  bool booErroresGrabados_ = false;  // the error file was put in place whole
  int bloqueo_ = -1;                 // descriptor of QEL.LCK while the lock is held
};
