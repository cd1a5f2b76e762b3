// One text per language code ("C", "E", ...); codes are told apart without
// regard to letter case. Nothing here faults or shows a box.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Export.h"
#include "runtime/Object.h"

class QUARNEL_API clsTextoIdioma : public rt::Object {
 public:
  // Stores the text, trimmed, under the code; a code already present (in
  // any letter case) keeps its first text.
  void Add(const std::string& p_strIdioma, const std::string& p_strTexto);
  std::int16_t intCount() const;
  // The text stored under the code; "" when there is none.
  std::string strTexto(const std::string& p_strIdioma) const;

 private:
  rt::CollectionRef& colTextos();  // made on first use

  rt::CollectionRef colTextos_;
};
