/*
 * Moves property values between a stored variant, the property's type, a caller's variable and two
 * text forms. ValorDelTipo fixes the type on the way in. On the way out each reader goes through
 * ConTipo, which converts again if the stored item has another type. That is why the readers can
 * dereference get<...>() without testing it for null.
 */
#include "outside/hastrum/Valores.h"

#include <cstdint>

#include "conversions/FuncConversionYColecciones.h"
#include "runtime/Fault.h"
#include "runtime/Text.h"

namespace hastrum {

namespace fcc = FuncConversionYColecciones;

rt::Variant ValorInicial(Tipo tipo) {
  switch (tipo) {
    case Tipo::CUR: return rt::Variant(rt::Currency());
    case Tipo::LNG: return rt::Variant(std::int32_t{0});
    case Tipo::BOO: return rt::Variant(false);
    case Tipo::STR: break;
  }
  return rt::Variant(std::string());
}

namespace {

// The stored value itself when it has the property's type already (it is
// then what ValorDelTipo would give a copy of); null otherwise.
const rt::Variant* YaDelTipo(const rt::Variant& valor, Tipo tipo) {
  bool del = false;
  switch (tipo) {
    case Tipo::CUR: del = valor.get<rt::Currency>() != nullptr; break;
    case Tipo::LNG: del = valor.get<std::int32_t>() != nullptr; break;
    case Tipo::BOO: del = valor.get<bool>() != nullptr; break;
    case Tipo::STR: del = valor.get<std::string>() != nullptr; break;
  }
  return del ? &valor : nullptr;
}

// Calls `f` with the value in the property's type, copying it only when it
// has to be converted.
template <class F>
auto ConTipo(const rt::Variant& almacenado, Tipo tipo, F&& f) {
  if (const rt::Variant* mismo = YaDelTipo(almacenado, tipo)) return f(*mismo);
  return f(ValorDelTipo(almacenado, tipo));
}

}  // namespace

rt::Variant ValorDelTipo(const rt::Variant& valor, Tipo tipo) {
  if (valor.isEmpty()) return ValorInicial(tipo);
  // Lets an empty text stand for 0 or False instead of going through the conversion. Only a text
  // of length zero counts; one made of blanks is still converted.
  if (const std::string* texto = valor.get<std::string>(); texto && texto->empty()) return ValorInicial(tipo);
  switch (tipo) {
    case Tipo::CUR: return rt::Variant(valor.toCurrency());
    case Tipo::LNG: return rt::Variant(valor.toLong());
    case Tipo::BOO: return rt::Variant(valor.toBool());
    case Tipo::STR: break;
  }
  return rt::Variant(valor.toString());
}

namespace {

void CopiarValor(const rt::Variant& almacenado, rt::Variant& variable) {
  // The variable's current type decides the conversion, not the property's. A variable holding an
  // object has no conversion and ends in the type mismatch below.
  switch (variable.type()) {
    case rt::Variant::Type::Empty: variable = almacenado; return;
    case rt::Variant::Type::Boolean: variable = almacenado.toBool(); return;
    case rt::Variant::Type::Integer: variable = almacenado.toInteger(); return;
    case rt::Variant::Type::Long: variable = almacenado.toLong(); return;
    case rt::Variant::Type::Double: variable = almacenado.toDouble(); return;
    case rt::Variant::Type::Currency: variable = almacenado.toCurrency(); return;
    case rt::Variant::Type::Date: variable = almacenado.toDate(); return;
    case rt::Variant::Type::String: variable = almacenado.toString(); return;
    case rt::Variant::Type::Object: break;
  }
  rt::raise(rt::kTypeMismatch);
}

}  // namespace

void CopiarAlVariable(const rt::Variant& almacenado, Tipo tipo, rt::Variant& variable) {
  // Converts twice, first to the property's type and then to the variable's, so an empty item of
  // an LNG property arrives as a converted 0.
  ConTipo(almacenado, tipo, [&](const rt::Variant& valor) { CopiarValor(valor, variable); });
}

bool EstaVacio(const rt::Variant& almacenado, Tipo tipo) {
  return ConTipo(almacenado, tipo, [&](const rt::Variant& valor) {
    switch (tipo) {
      case Tipo::CUR: return valor.get<rt::Currency>()->isZero();
      case Tipo::LNG: return *valor.get<std::int32_t>() == 0;
      case Tipo::BOO: return !*valor.get<bool>();
      case Tipo::STR: break;
    }
    // A text of blanks alone counts as not given, although it is stored and written out as it is.
    return rt::Trim(*valor.get<std::string>()).empty();
  });
}

namespace {

// The text of a value that reads the same in both forms.
std::string textoComun(Tipo tipo, const rt::Variant& valor) {
  // CUR must be handled by the caller first: here it would fall through to the text case, where
  // get<std::string>() gives null for an amount.
  switch (tipo) {
    case Tipo::LNG: return std::to_string(*valor.get<std::int32_t>());
    case Tipo::BOO: return *valor.get<bool>() ? "X" : "";
    default: break;
  }
  return *valor.get<std::string>();
}

}  // namespace

std::string FormaFichero(const Propiedad& propiedad, const rt::Variant& almacenado) {
  return ConTipo(almacenado, propiedad.tipo, [&](const rt::Variant& valor) {
    if (propiedad.tipo == Tipo::CUR) {
      // The loader limits the decimals to 0 to 4, so the narrowing cast loses nothing.
      return fcc::strCurrencyMEM_FIC(*valor.get<rt::Currency>(), static_cast<std::int16_t>(propiedad.decimales));
    }
    return textoComun(propiedad.tipo, valor);
  });
}

std::string FormaImpresion(const Propiedad& propiedad, const rt::Variant& almacenado) {
  return ConTipo(almacenado, propiedad.tipo, [&](const rt::Variant& valor) {
    if (propiedad.tipo == Tipo::CUR) {
      return fcc::strCurrencyMEM_PAN(*valor.get<rt::Currency>(), propiedad.formato == "IMPORTE",
                                     static_cast<std::int16_t>(propiedad.decimales), false);
    }
    return textoComun(propiedad.tipo, valor);
  });
}

}  // namespace hastrum
