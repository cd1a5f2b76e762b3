#include "validation/clsColPropiedades.h"

#include "runtime/Fault.h"
#include "runtime/Trap.h"
#include "validation/clsColeccionElemento.h"

void clsColPropiedades::colPropiedades(const rt::CollectionRef& p_col) { colPropiedades_ = p_col; }

rt::Variant clsColPropiedades::Propiedad(const rt::Variant& p_varClave) const {
  if (!colPropiedades_) rt::raise(rt::kObjectNotSet);
  const rt::Variant& elemento = colPropiedades_->Item(p_varClave);
  rt::Variant valor;
  if (!clsColeccionElemento::booLeerValor(elemento, valor)) rt::raise(rt::kNoSuchMember);
  return valor;
}

bool clsColPropiedades::booExiste(const rt::Variant& p_varClave, rt::Variant* p_varValor) const {
  return rt::Trap("booExiste", rt::Trap::Box::Silent)
      .value(
          [&] {
            rt::Variant valor = Propiedad(p_varClave);
            // Written after the read has succeeded, so a fault leaves the caller's variable as it
            // was.
            if (p_varValor != nullptr) *p_varValor = std::move(valor);
            return true;
          },
          false);
}

bool clsColPropiedades::booTieneValor(const rt::Variant& p_varClave, rt::Variant* p_varValor) const {
  return rt::Trap("booTieneValor", rt::Trap::Box::Silent)
      .value(
          [&] {
            rt::Variant valor;
            if (!booExiste(p_varClave, &valor) || valor.isEmpty()) return false;
            if (p_varValor != nullptr) *p_varValor = std::move(valor);
            return true;
          },
          false);
}

std::string clsColPropiedades::strPropiedad(const rt::Variant& p_varClave) const {
  rt::Variant valor;
  return booTieneValor(p_varClave, &valor) ? valor.toString() : std::string();
}

std::int32_t clsColPropiedades::lngPropiedad(const rt::Variant& p_varClave) const {
  rt::Variant valor;
  // The conversion runs outside the traps, so a stored text such as "abc" faults here instead of
  // giving 0.
  return booTieneValor(p_varClave, &valor) ? valor.toLong() : 0;
}

std::int16_t clsColPropiedades::intPropiedad(const rt::Variant& p_varClave) const {
  rt::Variant valor;
  // A stored 40000 is past 32,767 and faults here, though lngPropiedad returns it.
  return booTieneValor(p_varClave, &valor) ? valor.toInteger() : std::int16_t{0};
}

rt::Currency clsColPropiedades::curPropiedad(const rt::Variant& p_varClave) const {
  rt::Variant valor;
  return booTieneValor(p_varClave, &valor) ? valor.toCurrency() : rt::Currency();
}

double clsColPropiedades::dblPropiedad(const rt::Variant& p_varClave) const {
  rt::Variant valor;
  return booTieneValor(p_varClave, &valor) ? valor.toDouble() : 0.0;
}
