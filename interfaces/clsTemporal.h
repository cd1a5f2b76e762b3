// Temporary-file component (library Quarnel_Componentes): gives its holder a
// temporary file of its own. The file is created empty, with a name nobody
// else holds, in the temporary folder ($TMPDIR, else /tmp); it is removed
// when the object is released, so hold the object for as long as the file is
// in use.
#pragma once

#include <string>

#include "interfaces/ClassIds.h"
#include "runtime/Export.h"
#include "runtime/Object.h"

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
