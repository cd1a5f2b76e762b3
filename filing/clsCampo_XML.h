// One element definition of the filing layout (one line of F_XML.TXT): the
// element's name, where its value comes from, and its two flags.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Export.h"
#include "runtime/Object.h"

class QUARNEL_API clsCampo_XML : public rt::Object {
 public:
  clsCampo_XML();
  ~clsCampo_XML() override;

  // Element name: the tag of a plain element line, the ID of a CMP line.
  // "FCREAC", "HCREAC" and "HASH" get computed values.
  std::string strNombre;
  // The element's value is looked up under "K_" followed by this number.
  std::int32_t lngContador = 0;
  // Fixed value: "V" means always empty, any other non-empty text is the
  // value itself, empty means computed or looked up.
  std::string strVDefecto;
  // Object and property the value belongs to (kept, not used in writing).
  std::string strObjeto;
  std::string strPropiedad;
  // Attribute IMP of a CMP line.
  bool booImprimible = false;
  // Attribute PRC of a CMP line.
  bool booTratable = false;
  // Value format code and length (kept, not used in writing).
  std::string strFTO_XML;
  std::int32_t lngLongitud = 0;
};
