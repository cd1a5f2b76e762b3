// Parameter manager of the print-module manager library (Quarnel_Wendrel):
// loads the parameter definitions, finds the host's parameter file (an INI
// file) from the command line, validates its values and hands out each
// parameter's value by key.
#pragma once

#include <memory>
#include <string>

#include "interfaces/ClassIds.h"
#include "runtime/Export.h"
#include "runtime/Object.h"

// The operations are virtual so that a test can stand a variant in for the
// real one (one that faults in a chosen call, say).
class QUARNEL_API clsGestorParametros : public rt::Object {
 public:
  clsGestorParametros();
  ~clsGestorParametros() override;

  // Loads the parameter definitions (PAR_ENTRADA.TXT). False, after a box
  // naming the file and the line at fault, when the file cannot be read or a
  // line is not a valid definition.
  virtual bool booCargarConfiguracion(const std::string& p_strFichero);

  // Finds the parameter file named by the command-line arguments (one text).
  // An empty command line means there is no run to do: true, with
  // p_booHayParametros left false. A named file that does not exist, cannot be
  // read or is not a well-formed INI file with a [PARAMETROS] section is a
  // failure: a box says what is wrong and the result is false.
  virtual bool booCargarParametros(const std::string& p_strLineaOrdenes, bool& p_booHayParametros);

  // Checks every defined parameter against its definition. False when any
  // value is missing or invalid; p_strMensaje then holds one line for each
  // fault, naming the key and what to correct (empty when all is well).
  virtual bool booValidarParametros(std::string& p_strMensaje);

  // Full path of the parameter file that was loaded ("" before).
  virtual std::string strFicheroParametros() const;

  // The value of a parameter of section PARAMETROS; the empty text when the
  // key is not given. Values are kept only while the file stays the same
  // one, with the same size and times of change: a change to the file shows
  // at the next call, or, once NuevaDeclaracion has been called, at the
  // latest from the next NuevaDeclaracion on. Never faults.
  virtual std::string strValor(const std::string& p_strClave) const;

  // A run calls this before each declaration: from then on strValor gives a
  // value already read since the last call without looking at the parameter
  // file again, and looks at the file's state only to read a value it does
  // not have. A change to the file shows from the next declaration on at the
  // latest, and the file is not looked at again for every value read.
  virtual void NuevaDeclaracion();

 private:
  struct Datos;
  std::unique_ptr<Datos> d_;
};
