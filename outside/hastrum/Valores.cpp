/*
 * Converts values between the caller's types, the type of a property and the two text forms.
 * ValorDelTipo is the centre: the test for blanks and both text forms pass a stored value through
 * it first, so the typed reads that follow always find the type they ask for. Amounts go on to the
 * shared currency conversions, and the other types share one text form.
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

rt::Variant ValorDelTipo(const rt::Variant& valor, Tipo tipo) {
  if (valor.isEmpty()) return ValorInicial(tipo);
  // Empty text is caught before the conversions, so "" gives 0 for LNG and False for BOO instead
  // of being converted. Text made of blanks is not caught here.
  if (const std::string* texto = valor.get<std::string>(); texto && texto->empty()) return ValorInicial(tipo);
  switch (tipo) {
    case Tipo::CUR: return rt::Variant(valor.toCurrency());
    case Tipo::LNG: return rt::Variant(valor.toLong());
    case Tipo::BOO: return rt::Variant(valor.toBool());
    case Tipo::STR: break;
  }
  return rt::Variant(valor.toString());
}

void CopiarAlVariable(const rt::Variant& almacenado, rt::Variant& variable) {
  // The type the variable has now decides the conversion, not the type of the property: a Long
  // variable receives a Long even from a CUR property. A variable that holds an object cannot take
  // a value and ends in the type mismatch.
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

bool EstaVacio(const rt::Variant& almacenado, Tipo tipo) {
  const rt::Variant valor = ValorDelTipo(almacenado, tipo);
  switch (tipo) {
    // The pointer can be used untested because valor has just been brought to this very type. The
    // same holds for the cases below.
    case Tipo::CUR: return valor.get<rt::Currency>()->isZero();
    case Tipo::LNG: return *valor.get<std::int32_t>() == 0;
    case Tipo::BOO: return !*valor.get<bool>();
    case Tipo::STR: break;
  }
  // Text of blanks only counts as empty here, although it is stored as given.
  return rt::Trim(*valor.get<std::string>()).empty();
}

namespace {

// The text of a value that reads the same in both forms.
std::string textoComun(Tipo tipo, const rt::Variant& valor) {
  // Callers deal with CUR beforehand. An amount reaching the last return would be read as text
  // that is not there.
  switch (tipo) {
    case Tipo::LNG: return std::to_string(*valor.get<std::int32_t>());
    case Tipo::BOO: return *valor.get<bool>() ? "X" : "";
    default: break;
  }
  return *valor.get<std::string>();
}

}  // namespace

std::string FormaFichero(const Propiedad& propiedad, const rt::Variant& almacenado) {
  const rt::Variant valor = ValorDelTipo(almacenado, propiedad.tipo);
  if (propiedad.tipo == Tipo::CUR) {
    // The narrowing loses nothing, since the loader accepts only 0 to 4 decimals.
    return fcc::strCurrencyMEM_FIC(*valor.get<rt::Currency>(), static_cast<std::int16_t>(propiedad.decimales));
  }
  return textoComun(propiedad.tipo, valor);
}

std::string FormaImpresion(const Propiedad& propiedad, const rt::Variant& almacenado) {
  const rt::Variant valor = ValorDelTipo(almacenado, propiedad.tipo);
  if (propiedad.tipo == Tipo::CUR) {
    // Only the exact format text "IMPORTE" turns grouping on; with any other format the amount is
    // printed ungrouped.
    return fcc::strCurrencyMEM_PAN(*valor.get<rt::Currency>(), propiedad.formato == "IMPORTE",
                                   static_cast<std::int16_t>(propiedad.decimales), false);
  }
  return textoComun(propiedad.tipo, valor);
}

}  // namespace hastrum
