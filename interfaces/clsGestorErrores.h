// Error manager of the print-module manager library (Quarnel_Wendrel): makes
// the entries of the run's error collection and writes them, one record a
// line, to the error file in the record layout of F_LOG.TXT.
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

  // Appends one entry (itself a collection) at the end of the run's error
  // collection. False, after a box, when there is no collection to append to.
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
