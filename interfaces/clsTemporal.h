// Temporary-file component (library Quarnel_Componentes): gives its holder a
// temporary file of its own. The file is created empty, with a name nobody
// else holds, in the temporary folder ($TMPDIR, else /tmp); it is removed
// when the object is released, so hold the object for as long as the file is
// in use.
#pragma once

#include <string>

#include "runtime/Export.h"
#include "runtime/Object.h"

// Class identity under which the library registers the class.
inline constexpr char kClsidTemporal[] = "7C90AA4A-58D8-45D0-9195-057B8D2913BD";

class QUARNEL_API clsTemporal : public rt::Object {
 public:
  clsTemporal();
  ~clsTemporal() override;  // removes the file, ignoring faults

  // Full path of this object's temporary file. The first read creates the
  // file (empty, readable and writable by its owner only); every later read
  // gives the same path. A folder where no file can be created is fault 75
  // (or 76 when the folder is missing), and a later read tries again.
  std::string strNombreFichero();

 private:
  std::string strNombreFichero_;
};
