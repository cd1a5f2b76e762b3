// The object store of the default installation: the definitions of
// install/_OBJ (OBJ_OBJ.TXT and OBJ_PRO.TXT) loaded into a manager.
//
//   clsGestorObjetos gestor;
//   ASSERT_TRUE(quarnel::test::CargarObjetosInstalados(gestor));
#pragma once

#include "interfaces/clsGestorObjetos.h"

namespace quarnel::test {

// Loads the installed object and property definitions into the manager;
// gives what its booCargar gives.
bool CargarObjetosInstalados(clsGestorObjetos& p_Gestor);

}  // namespace quarnel::test
