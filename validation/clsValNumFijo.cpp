/*
 * Checks numbers made of seven digits and a control letter, with an optional type character in
 * front. A submission is normalised and handed to the shared state object; only when that object
 * reports a new, non-empty value is it analysed and then validated. The analysis computes the
 * expected letter and sets the format flag, and the validation compares that letter with the last
 * character held.
 */
#include "validation/clsValNumFijo.h"

#include <string_view>

#include "runtime/Text.h"
#include "runtime/Trap.h"
#include "validation/FuncionesBasicas.h"
#include "validation/clsValidacion.h"

namespace {

// Control letter by the check number's remainder by 23 (0 gives "A").
constexpr std::string_view kLetras = "ABCDEFGHYJKLMNXPQRSTUVW";
// Digits put in front of the seven digits of the number for the check.
constexpr std::string_view kPrefijoControl = "1048";

}  // namespace

clsValNumFijo::clsValNumFijo() : m_Validacion(std::make_unique<clsValidacion>()) {}

clsValNumFijo::~clsValNumFijo() = default;

void clsValNumFijo::strValor(const std::string& p_strValor) { Asignar_Valor(p_strValor); }

void clsValNumFijo::Asignar_Valor(const std::string& p_strValor) {
  rt::Trap trap("Asignar_Valor", rt::Trap::Box::Silent);
  trap([&] {
    // Capitals are needed because the control letters are capitals and the comparison in Validar
    // is exact.
    std::string valor = rt::UCase(rt::Trim(p_strValor));
    // "A12E" has 4 characters, so 9 - 4 = 5 zeros go in after the "A", giving "A0000012E".
    if (m_booAutoFormato && !valor.empty() && valor.size() <= 7) {
      const bool primeroDigito = rt::IsDigit(valor.front());
      const bool ultimoDigito = rt::IsDigit(valor.back());
      if (primeroDigito && ultimoDigito)
        valor = FuncionesBasicas::strAlinNumeroDer(valor, 7);
      else if (primeroDigito)
        valor = FuncionesBasicas::strAlinNumeroDer(valor, 8);
      else
        // Zeros go right after the type letter, whatever follows it: a sign
        // there is no sign of the number.
        valor.insert(1, 9 - valor.size(), '0');
    }
    // The filled text is what gets compared and held: with filling on, "12E" after "0000012E" is
    // the same value and is not analysed again.
    m_Validacion->strValor(valor);
    if (m_Validacion->booValor_Iniciado() && m_Validacion->booValor_Cambiado()) {
      m_strLetraControl.clear();
      m_strTipo.clear();
      if (Analizar()) Validar();
      m_Validacion->booValor_Cambiado(false);
    }
  });
}

bool clsValNumFijo::Analizar() {
  rt::Trap trap("Analizar", rt::Trap::Box::Silent);
  return trap.value(
      [&] {
        const std::string valor = m_Validacion->strValor();
        if (valor.empty()) return false;
        const bool conTipo = !rt::IsDigit(valor.front());
        const std::string_view resto = std::string_view(valor).substr(conTipo ? 1 : 0);
        if (resto.size() > 8) {
          m_Validacion->intError(1);
          return false;
        }
        if (resto.size() < 8) {
          m_Validacion->intError(2);
          return false;
        }
        // The length tests above keep these seven reads in range. The eighth character is not
        // examined here: a digit there still gives a well-formed number, which then fails in
        // Validar.
        for (std::size_t i = 0; i < 7; ++i) {
          if (!rt::IsDigit(resto[i])) {
            m_Validacion->intError(5);
            return false;
          }
        }
        // Sums of the digits at the odd and at the even positions of the
        // prefix followed by the seven digits; the check number is the two
        // sums written in two digits each.
        const std::string numero = std::string(kPrefijoControl) + std::string(resto.substr(0, 7));
        // For 1234567 the text is 10481234567: the odd places add up to 21 and the even ones to
        // 20, so the check number is 2120, whose remainder by 23 is 4, the letter "E".
        int impares = 0;
        int pares = 0;
        for (std::size_t i = 0; i < numero.size(); ++i) (i % 2 == 0 ? impares : pares) += numero[i] - '0';
        const int control = impares * 100 + pares;
        m_strLetraControl = std::string(1, kLetras[static_cast<std::size_t>(control % 23)]);
        m_strTipo = conTipo ? valor.substr(0, 1) : std::string();
        m_Validacion->booFormato_Correcto(true);
        return true;
      },
      false);
}

// The outcome reaches callers through the state object's value flag; Asignar_Valor ignores the
// returned value.
bool clsValNumFijo::Validar() {
  rt::Trap trap("Validar", rt::Trap::Box::Silent);
  return trap.value(
      [&] {
        if (!m_Validacion->booFormato_Correcto()) return false;
        const std::string valor = m_Validacion->strValor();
        if (std::string(1, valor.back()) == m_strLetraControl) m_Validacion->booValor_Correcto(true);
        return m_Validacion->booValor_Correcto();
      },
      false);
}

std::int16_t clsValNumFijo::intError() const { return m_Validacion->intError(); }

std::string clsValNumFijo::strValor() const { return m_Validacion->strValor(); }

bool clsValNumFijo::booValCorrecto() const { return m_Validacion->booValor_Correcto(); }

bool clsValNumFijo::booAutoFormato() const { return m_booAutoFormato; }

void clsValNumFijo::booAutoFormato(bool p_booAutoFormato) { m_booAutoFormato = p_booAutoFormato; }

bool clsValNumFijo::booFmtCorrecto() const { return m_Validacion->booFormato_Correcto(); }

// The field still holds its letter after the validator is emptied; the format flag, false while no
// value is held, hides it.
std::string clsValNumFijo::strLetraControl() const {
  return m_Validacion->booFormato_Correcto() ? m_strLetraControl : std::string();
}

rt::Variant clsValNumFijo::strTipo() const { return rt::Variant(m_strTipo); }
