// Storage interface of the object manager library (Quarnel_Hastrum): tells the
// object manager where its two definition files are. The run configures it
// once at start-up and hands it to clsGestorObjetos::booCargar.
#pragma once

#include <string>

#include "interfaces/ClassIds.h"
#include "runtime/Export.h"
#include "runtime/Object.h"

class QUARNEL_API clsInterfazAlmacenamiento : public rt::Object {
 public:
  clsInterfazAlmacenamiento();
  ~clsInterfazAlmacenamiento() override;

  // Full path of the object definitions (OBJ_OBJ.TXT). Write-only.
  void strFicheroObjetos(const std::string& p_strFichero);
  // Full path of the property definitions (OBJ_PRO.TXT). Write-only.
  void strFicheroPropiedades(const std::string& p_strFichero);

 private:
  friend class clsGestorObjetos;

  std::string ficheroObjetos_;
  std::string ficheroPropiedades_;
};
