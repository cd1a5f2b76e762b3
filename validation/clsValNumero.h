// Validator of decimal numbers: an optional sign ("+", "-" or a blank), the
// integer digits (leading zeros counted apart), an optional decimal separator
// out of a configurable list, and the decimal digits. A well-formed number is
// always valid. The text is analysed as written (no trimming) as soon as it
// is assigned; the same text again changes nothing, "" empties the
// validator.
//
// intError after an assignment:
//   1    the first character is neither a digit nor "+", "-" or a blank
//   2    a character of the integer part is neither a digit nor an accepted
//        separator
//   3    a character after the separator is not a digit
//   100  a run-time fault (for example a number too large for a double),
//        shown in a box "[number]:description" titled with the member
//
// Every reader of the analysis gives False, 0 or "" unless the value held is
// well formed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Export.h"
#include "runtime/Object.h"
#include "runtime/Variant.h"

class clsValidacion;

class QUARNEL_API clsValNumero : public rt::Object {
 public:
  clsValNumero();
  ~clsValNumero() override;

  // The integer digits grouped by thousands with "." ("1.234.567"), without
  // sign or decimals.
  std::string strEntero_con_miles() const;
  // The same with the first character of the argument's text as separator;
  // an empty text gives no separator.
  std::string strEntero_con_miles(const rt::Variant& p_strSeparador_de_miles) const;

  std::int16_t intError() const;
  bool booVal_Correcto() const;
  bool booFmt_Correcto() const;
  // The text held, exactly as assigned; "" when none.
  std::string strValor() const;

  bool booEs_Cero() const;                   // integer and decimal values both 0
  bool booEs_Decimal() const;                // a decimal separator was found
  std::string strSeparador_Decimal() const;  // the separator, " " when none
  double dblValor_Entero() const;
  double dblValor_Numerico() const;      // the signed value
  double dblValor_Decimal() const;       // the decimal digits as a whole number
  std::string strValor_Entero() const;   // without leading zeros, "0" for zero
  std::string strValor_Decimal() const;  // the decimal digits as written
  std::int16_t intNum_Enteros() const;
  std::int16_t intNum_Decimales() const;
  std::string strSigno() const;  // "" unless the value begins with a sign
  bool booNegativo() const;
  bool booPositivo() const;
  std::int16_t intNum_Ceros_Izquierda() const;
  bool booTiene_Signo() const;

  void strValor(const std::string& p_strValor);

  // Characters accepted as the decimal separator (".," at creation); an
  // empty list accepts any character that is not a digit. A change
  // re-analyses the value held.
  void strSeparadores_Decimales_Validos(const std::string& p_strSeparadores);
  std::string strSeparadores_Decimales_Validos() const;

 private:
  void Iniciar_Propiedades();
  bool Analizar();
  template <class T, class F>
  T Leer(const char* p_strTitulo, F&& p_Lectura, T p_Vacio) const;

  std::unique_ptr<clsValidacion> m_Validacion;
  std::string m_strSeparadores_Decimales_Validos = ".,";
  bool m_booTiene_Signo = false;
  std::string m_strSigno = " ";
  bool m_booPositivo = false;
  bool m_booNegativo = false;
  std::int16_t m_intNum_Ceros_Izquierda = 0;
  std::int16_t m_intNum_Enteros = 0;
  std::string m_strValor_Entero;
  double m_dblValor_Entero = 0;
  bool m_booEs_Decimal = false;
  std::string m_strSeparador_Decimal = " ";
  std::int16_t m_intNum_Decimales = 0;
  std::string m_strValor_Decimal;
  double m_dblValor_Decimal = 0;
  bool m_booEs_Cero = false;
  double m_dblValor_Numerico = 0;
};
