// A temporary file of the caller's own: strCrear makes a new empty file with
// a name nobody else can have taken (created exclusively, never a name
// chosen first and created later) in a folder, remembers it, and the object
// can empty it (booReCrear) or delete it (Borrar). The end of the object
// leaves the file in place. Nothing here faults or shows a box.
#pragma once

#include <optional>
#include <string>

#include "runtime/Export.h"
#include "runtime/Object.h"
#include "runtime/Variant.h"

class QUARNEL_API clsFicheroTemporal : public rt::Object {
 public:
  clsFicheroTemporal();

  // Deletes the held file (a failure to delete is ignored) and forgets it.
  void Borrar();
  bool booCreado() const { return booCreado_; }
  // Empties the held file (creating it again when it is gone); false when no
  // name is held or the file cannot be opened.
  bool booReCrear();
  // Forgets any held name (leaving its file alone), then creates a new file
  // and holds its name, which is the result; "" on any failure, with no name
  // held.
  //   p_strPath: the folder, used only while strPath is blank; with both
  //     blank the temporary folder ($TMPDIR, else /tmp) is used. The folder
  //     chosen is kept in strPath.
  //   p_strPrefijo: text; its first three characters begin the file name
  //     (default "_$$"). A prefix holding "/" is refused.
  //   p_intIndice: 16-bit number; 0 (the default) picks a new unique name;
  //     any other number names the file <prefix><number in hex>.TMP, which
  //     is created, or taken when it already is a regular file of this user.
  std::string strCrear(const std::optional<std::string>& p_strPath = std::nullopt,
                       const std::optional<rt::Variant>& p_strPrefijo = std::nullopt,
                       const std::optional<rt::Variant>& p_intIndice = std::nullopt);
  const std::string& strNF_Temporal() const { return strNF_Temporal_; }
  // The folder for new names, kept exactly as set.
  void strPath(const std::string& p_strPath) { strPath_ = p_strPath; }
  const std::string& strPath() const { return strPath_; }

 private:
  void Iniciar_Propiedades();

  std::string strPath_;
  std::string strNF_Temporal_;
  bool booCreado_ = false;
};
