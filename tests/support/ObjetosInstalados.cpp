/*
 * Points a storage object at the two installed definition files and hands it to the manager's
 * booCargar, whose result goes back to the caller unchanged.
 */
#include "tests/support/ObjetosInstalados.h"

#include <memory>

#include "interfaces/clsInterfazAlmacenamiento.h"
#include "tests/support/TestSupport.h"

namespace quarnel::test {

bool CargarObjetosInstalados(clsGestorObjetos& p_Gestor) {
  auto almacen = std::make_shared<clsInterfazAlmacenamiento>();
  almacen->strFicheroObjetos(installPath("_OBJ/OBJ_OBJ.TXT"));
  almacen->strFicheroPropiedades(installPath("_OBJ/OBJ_PRO.TXT"));
  rt::ObjectRef referencia = almacen;
  return p_Gestor.booCargar(referencia);
}

}  // namespace quarnel::test
