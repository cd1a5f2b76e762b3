// Error manager of the print-module manager library (Quarnel_Wendrel): makes
// the entries of the run's error collection and writes them, one record a
// line, to the error file in the record layout of F_LOG.TXT.
//
// A run keeps a journal: from booIniciarDiario on, every entry is written as
// it is made, as one record, to the journal <error file>.parcial beside the
// error file, instead of being kept in the collection; booCerrarDiario puts
// the journal in place as the error file at the end. A run that is killed
// leaves the journal with every entry made so far; a run whose journal could
// not be written leaves no error file at all.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "interfaces/ClassIds.h"
#include "runtime/Collection.h"
#include "runtime/Export.h"
#include "runtime/Object.h"

// The operations are virtual so that a test can stand a variant in for the
// real one (one that faults in a chosen call, say).
class QUARNEL_API clsGestorErrores : public rt::Object {
 public:
  clsGestorErrores();
  ~clsGestorErrores() override;

  // Full path of the error file (the value of F_ERRORES); set before loading.
  virtual void strFicheroErrores(const std::string& p_strFichero);

  // Loads the error-file record layout (F_LOG.TXT). False, after a box naming
  // the file and the line at fault, when it cannot be read or is not valid.
  virtual bool booCargarFormato(const std::string& p_strFichero);

  // The journal of an error file: its path with ".parcial" after it.
  static std::string strFicheroDiario(const std::string& p_strFicheroErrores);

  // Creates the journal of the error file (set before), a new file. False,
  // after a box naming it and the reason, when it cannot.
  virtual bool booIniciarDiario();
  // False once the journal failed (it could not be created, or a write of
  // it failed): the run's account is incomplete and the run must stop.
  virtual bool booDiarioCorrecto() const;
  // Syncs the journal and renames it to the error file. False when the
  // journal failed before (its box was shown then) or, after a box, when it
  // cannot be put in place; the journal is then left as it is.
  virtual bool booCerrarDiario();

  // Appends one entry (itself a collection) at the end of the run's error
  // collection; while the journal is open it writes the entry there instead,
  // and a write that fails shows one box (the first) and fails the journal.
  // False, after a box, when there is no collection to append to.
  virtual bool booAgregarError(std::int32_t p_intNumeroDeclaracion, const std::string& p_strCodigo,
                               const std::string& p_strTipo, const std::string& p_strTexto,
                               const std::string& p_strReferencia, const rt::CollectionRef& p_colErrores);

  // Writes one entry of the error collection as one record (one line ending
  // in CR LF) after the records written before it. False, after a box, when
  // the layout is not loaded, the entry is not one of this manager's entries
  // or the file cannot be written.
  virtual bool booGrabarError(const rt::CollectionRef& p_colError);

 private:
  struct Datos;
  std::unique_ptr<Datos> d_;
};
