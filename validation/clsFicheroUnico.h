// A numbered file of the caller's own in a folder: strCrear takes the first
// name <prefix><counter><extension> that it can open with an exclusive lock
// and keeps it open and locked while the object holds it. Holders of this
// class on the same folder, prefix and length, in one process or in several,
// therefore never get the same file, and a file is emptied only once its new
// holder has the lock, so a file another holder is using is never touched.
// The end of the object releases the file and deletes it. Nothing here
// faults or shows a box.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/Export.h"
#include "runtime/Object.h"
#include "runtime/Variant.h"

class QUARNEL_API clsFicheroUnico : public rt::Object {
 public:
  clsFicheroUnico() = default;
  ~clsFicheroUnico() override;

  // The first part of the file name (no check).
  const std::string& strPrefijo() const { return strPrefijo_; }
  void strPrefijo(const std::string& p_strPrefijo) { strPrefijo_ = p_strPrefijo; }
  // Length of prefix plus counter (no check).
  std::int16_t intLongitud() const { return intLongitud_; }
  void intLongitud(std::int16_t p_intLongitud) { intLongitud_ = p_intLongitud; }
  bool booAbierto() const { return booAbierto_; }
  // A blank text or "." is ignored; a text without a leading "." gets one;
  // a text with a leading "." and another "." after it is ignored.
  void strFileExt(const std::string& p_strFileExt);
  const std::string& strFileExt() const { return strFileExt_; }
  // A blank text is ignored; any other is stored trimmed and ending in "/".
  void strPath(const std::string& p_strPath);
  const std::string& strPath() const { return strPath_; }
  // The name (without folder) and the counter text of the file last opened.
  const std::string& strFileName() const { return strFileName_; }
  const std::string& strCodigo() const { return strCodigo_; }

  // Applies the given settings in order (folder, prefix, length, extension;
  // taken as text, text, 16-bit and text), then opens the first free name
  // from the start code (32-bit, default 0; below 0 counts as 0) up to the
  // highest code of the counter width, and returns its full name. "" when a
  // file is already held, an argument cannot be converted, the folder is
  // blank or missing, the length leaves no digit for the counter, or every
  // name is taken; the search ends at once, without trying further codes,
  // when the folder cannot be written or space or file descriptors run out.
  std::string strCrear(const std::optional<rt::Variant>& p_strPath = std::nullopt,
                       const std::optional<rt::Variant>& p_strPrefijo = std::nullopt,
                       const std::optional<rt::Variant>& p_intLongitud = std::nullopt,
                       const std::optional<rt::Variant>& p_strFileExt = std::nullopt,
                       const std::optional<rt::Variant>& p_intCodigoInicio = std::nullopt);
  // Releases the held file and leaves it on disk; strFileName and strCodigo
  // keep their values. True when a held file was released.
  bool booCerrar();
  // Releases the file last opened and deletes it, unless another holder has
  // taken it meanwhile. True when it was deleted.
  bool booBorrar();

 private:
  std::string strPrefijo_;
  std::int16_t intLongitud_ = 0;
  std::string strPath_;
  std::string strFileExt_;
  std::string strFileName_;
  std::string strCodigo_;
  int intFichero_ = -1;
  bool booAbierto_ = false;
};
