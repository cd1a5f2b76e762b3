#include "validation/clsTextoIdioma.h"

#include <limits>

#include "runtime/Text.h"
#include "runtime/Trap.h"

namespace {

// The collection takes an empty text as "no key"; a mark in front of every
// code lets the empty code be a code like any other.
std::string claveDe(const std::string& idioma) { return "#" + idioma; }

}  // namespace

rt::CollectionRef& clsTextoIdioma::colTextos() {
  if (!colTextos_) colTextos_ = rt::Collection::create();
  return colTextos_;
}

// After a fault nothing is added, nothing reported.
void clsTextoIdioma::Add(const std::string& p_strIdioma, const std::string& p_strTexto) {
  rt::Trap("Add", rt::Trap::Box::Silent)([&] {
    const std::string clave = claveDe(p_strIdioma);
    if (colTextos()->Exists(clave)) return;
    colTextos()->Add(rt::Variant(rt::Trim(p_strTexto)), clave);
  });
}

std::int16_t clsTextoIdioma::intCount() const {
  if (!colTextos_) return 0;
  const std::int32_t cuenta = colTextos_->Count();
  constexpr std::int32_t kTope = std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(cuenta > kTope ? kTope : cuenta);
}

std::string clsTextoIdioma::strTexto(const std::string& p_strIdioma) const {
  return rt::Trap("strTexto", rt::Trap::Box::Silent)
      .value(
          [&] {
            const std::string clave = claveDe(p_strIdioma);
            if (!colTextos_ || !colTextos_->Exists(clave)) return std::string();
            return colTextos_->Item(clave).toString();
          },
          std::string());
}
