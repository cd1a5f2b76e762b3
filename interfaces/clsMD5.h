// MD5 component (library Quarnel_Componentes): the MD5 digest (RFC 1321) of a
// file's bytes or of a text, as 32 lower-case hexadecimal digits.
#pragma once

#include <string>

#include "interfaces/ClassIds.h"
#include "runtime/Export.h"
#include "runtime/Object.h"

class QUARNEL_API clsMD5 : public rt::Object {
 public:
  clsMD5();
  ~clsMD5() override;

  // True: booGenerar digests the file whose path it is given. False (at
  // creation): it digests the text it is given.
  bool booFichero() const { return booFichero_; }
  void booFichero(bool p_booFichero) { booFichero_ = p_booFichero; }

  // Computes the digest of the file `p_strOrigen` (or of the text itself).
  // True when it was computed; False, with strMD5 empty, when the file cannot
  // be opened or read. Shows no box.
  bool booGenerar(const std::string& p_strOrigen);

  // The digest of the last successful booGenerar, empty otherwise.
  const std::string& strMD5() const { return strMD5_; }

 private:
  bool booFichero_ = false;
  std::string strMD5_;
};
