// Message manager of the print-module manager library (Quarnel_Wendrel): the
// text of every coded message (progress texts, findings, form texts) by code,
// type and language, loaded from MENSAJES.TXT.
#pragma once

#include <memory>
#include <string>

#include "interfaces/ClassIds.h"
#include "runtime/Export.h"
#include "runtime/Object.h"

// The operations are virtual so that a test can stand a variant in for the
// real one (one that faults in a chosen call, say).
class QUARNEL_API clsGestorMensajes : public rt::Object {
 public:
  clsGestorMensajes();
  ~clsGestorMensajes() override;

  // Full path of the message file; set before booCargar.
  virtual void strFichero(const std::string& p_strFichero);

  // Loads the message texts. False, after a box naming the file and the line
  // at fault, when the file cannot be read, a line is not a valid message or
  // the file holds no message at all.
  virtual bool booCargar();

  // The text of a message: for the code and type in the language asked for,
  // else in language "C"; a code known only under another type gives that
  // text. An unknown code gives "[" code "]". Texts are returned exactly as
  // stored, trailing blanks included, so that details can follow directly.
  // Never faults.
  virtual std::string strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo,
                                 const std::string& p_strIdioma) const;

 private:
  struct Datos;
  std::unique_ptr<Datos> d_;
};
