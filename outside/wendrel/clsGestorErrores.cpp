/*
 * Turns the errors of a run into entries that go to a collection of the caller, to a journal, or
 * straight to the end of the error file. The journal grows under a provisional name and takes its
 * final one only when it is closed. Two flags in the shared state choose between collection and
 * journal and drop later entries once the journal has failed. The file name and the record format
 * must be set before the journal is begun or a record is written directly.
 */
#include "interfaces/clsGestorErrores.h"

#include <vector>

#include "outside/wendrel/FormatoErrores.h"
#include "runtime/Fault.h"
#include "runtime/Journal.h"
#include "runtime/MessageBox.h"
#include "runtime/System.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"
#include "runtime/Trap.h"

struct clsGestorErrores::Datos {
  std::string fichero;
  std::vector<wendrel::CampoError> formato;  // empty until loaded
  rt::Journal diario;
  bool diarioIniciado = false;
  // Starts true, so booDiarioCorrecto also answers true while no journal has been begun.
  bool diarioCorrecto = true;
};

namespace {

// The one box of a journal that cannot be written: later entries say nothing.
void CajaDiario(const std::string& titulo, const std::string& accion, const rt::Journal& diario) {
  rt::MsgBox("No se puede " + accion + " el fichero de errores " + diario.path() + ": " +
                 rt::SystemErrorText(diario.error()) + ". El proceso se detiene y no deja fichero de errores.",
             titulo, rt::MsgIcon::Exclamation);
}

}  // namespace

// The suffix goes after the whole path, so the journal lies in the folder of the final file:
// "errores.txt" gives "errores.txt.parcial".
std::string clsGestorErrores::strFicheroDiario(const std::string& p_strFicheroErrores) {
  return p_strFicheroErrores + ".parcial";
}

bool clsGestorErrores::booIniciarDiario() {
  rt::Trap trap("Iniciar Fichero de Errores");
  trap([&] {
    if (d_->formato.empty()) rt::raise(rt::kInvalidCall, "No se ha cargado el formato del fichero de errores.");
    if (rt::Trim(d_->fichero).empty()) rt::raise(rt::kBadFileName, "No se ha indicado el fichero de errores.");
    // Set before Begin: if Begin fails, booAgregarError sees a journal that was started and is
    // broken, and drops the entries instead of filling the collection.
    d_->diarioIniciado = true;
    d_->diarioCorrecto = d_->diario.Begin(strFicheroDiario(d_->fichero));
    if (!d_->diarioCorrecto) CajaDiario("Iniciar Fichero de Errores", "crear", d_->diario);
  });
  // A fault leaves the block before diarioCorrecto gets a result, so it is cleared here.
  if (!trap.ok()) d_->diarioCorrecto = false;
  return trap.ok() && d_->diarioCorrecto;
}

bool clsGestorErrores::booDiarioCorrecto() const { return d_->diarioCorrecto; }

bool clsGestorErrores::booCerrarDiario() {
  if (!d_->diarioIniciado || !d_->diarioCorrecto) return false;
  d_->diarioCorrecto = d_->diario.Finish(d_->fichero);
  if (!d_->diarioCorrecto) CajaDiario("Grabar Fichero de Errores", "poner en su sitio", d_->diario);
  return d_->diarioCorrecto;
}

clsGestorErrores::clsGestorErrores() : d_(std::make_unique<Datos>()) {}
clsGestorErrores::~clsGestorErrores() = default;

void clsGestorErrores::strFicheroErrores(const std::string& p_strFichero) { d_->fichero = p_strFichero; }

bool clsGestorErrores::booCargarFormato(const std::string& p_strFichero) {
  rt::Trap trap("Cargar Formato de Errores");
  std::vector<wendrel::CampoError> formato;
  trap([&] { formato = wendrel::LeerFormatoErrores(p_strFichero); });
  // The format is read into a local first, so a failed load keeps the one already in use.
  if (trap.ok()) d_->formato = std::move(formato);
  return trap.ok();
}

// True means that no fault was raised, not that the entry was stored: after a failed Append the
// result is still true, and booDiarioCorrecto tells the difference.
bool clsGestorErrores::booAgregarError(std::int32_t p_intNumeroDeclaracion, const std::string& p_strCodigo,
                                       const std::string& p_strTipo, const std::string& p_strTexto,
                                       const std::string& p_strReferencia, const rt::CollectionRef& p_colErrores) {
  rt::Trap trap("Agregar Error");
  trap([&] {
    // The collection is required even when the entry goes to the journal and nothing is added to
    // it.
    if (!p_colErrores) rt::raise(rt::kObjectRequired, "No hay colección de errores a la que añadir la entrada.");
    auto entrada = rt::Collection::create();
    entrada->Add(p_intNumeroDeclaracion, wendrel::kClaveNumero);
    entrada->Add(p_strCodigo, wendrel::kClaveCodigo);
    entrada->Add(p_strTipo, wendrel::kClaveTipo);
    entrada->Add(p_strTexto, wendrel::kClaveTexto);
    entrada->Add(p_strReferencia, wendrel::kClaveReferencia);
    if (!d_->diarioIniciado) {
      p_colErrores->Add(entrada);
    } else if (d_->diarioCorrecto) {
      // The entry is on the disk as soon as it is made; memory does not grow
      // with the entries.
      if (!d_->diario.Append(wendrel::ComponerRegistro(d_->formato, *entrada) + "\r\n")) {
        d_->diarioCorrecto = false;
        CajaDiario("Agregar Error", "escribir en", d_->diario);
      }
    }
  });
  return trap.ok();
}

// Ignores the journal and its flags, and writes to the final file name.
bool clsGestorErrores::booGrabarError(const rt::CollectionRef& p_colError) {
  rt::Trap trap("Grabar Error");
  trap([&] {
    if (d_->formato.empty()) rt::raise(rt::kInvalidCall, "No se ha cargado el formato del fichero de errores.");
    if (rt::Trim(d_->fichero).empty()) rt::raise(rt::kBadFileName, "No se ha indicado el fichero de errores.");
    if (!p_colError) rt::raise(rt::kObjectRequired, "No hay entrada de errores que grabar.");
    // One append per record: each entry is on disk as soon as it is written.
    rt::AppendAllBytes(d_->fichero, wendrel::ComponerRegistro(d_->formato, *p_colError) + "\r\n");
  });
  return trap.ok();
}
