// Storage interface of the object manager library (Quarnel_Hastrum): tells the
// object manager where its two definition files are. The run configures it
// once at start-up and hands it to clsGestorObjetos::booCargar.
#pragma once

#include <string>

#include "runtime/Export.h"
#include "runtime/Object.h"

// Class identity under which the library registers the class.
inline constexpr char kClsidInterfazAlmacenamiento[] = "AA75EF43-50DF-429A-B254-03AB4937C36C";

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
