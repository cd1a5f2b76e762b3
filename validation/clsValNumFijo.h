// Validator of fixed numbers: seven digits and a control letter derived from
// them (8 characters), optionally after a type character that is not a digit
// (9 characters). The value is analysed and validated as soon as it is
// written; writing the value already held changes nothing, writing ""
// empties the validator.
//
// intError after a submission:
//   1  more than 8 characters from the first digit position on
//   2  fewer than 8 characters from the first digit position on
//   5  one of the seven digit positions does not hold a digit
// A well-formed number with the wrong control letter is not valid and has
// intError 0. The validator shows no message box.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Export.h"
#include "runtime/Object.h"
#include "runtime/Variant.h"

class clsValidacion;

class QUARNEL_API clsValNumFijo : public rt::Object {
 public:
  clsValNumFijo();
  ~clsValNumFijo() override;

  std::int16_t intError() const;
  // The value held, trimmed and upper-cased (and zero-filled), "" when none.
  std::string strValor() const;
  bool booValCorrecto() const;

  // When true, a value of 1 to 7 characters is zero-filled before it is
  // analysed: digits only become 7 digits, digits with a letter at the end
  // get zeros in front up to 8 characters, a value that begins with a type
  // letter gets zeros after it up to 9 characters. Acts on the next
  // submission only.
  bool booAutoFormato() const;
  void booAutoFormato(bool p_booAutoFormato);

  bool booFmtCorrecto() const;
  // The control letter computed for the held value ("" unless well formed).
  std::string strLetraControl() const;

  void strValor(const std::string& p_strValor);

  // The type letter of the last value analysed ("" for one that begins with
  // a digit), as a Variant holding the text. It is kept when the validator
  // is emptied.
  rt::Variant strTipo() const;

 private:
  void Asignar_Valor(const std::string& p_strValor);
  bool Analizar();
  bool Validar();

  std::unique_ptr<clsValidacion> m_Validacion;
  bool m_booAutoFormato = false;
  std::string m_strTipo;
  std::string m_strLetraControl;
};
