// The common state of a validator: the value it holds, whether that value has
// been analysed yet, the format and value flags and the code of the last
// failure. Every validator of the library owns exactly one and keeps it to
// itself; callers see its results only through the validator's own members.
//
// The accessors keep the flags consistent: the format flag reads false while
// no value is held, the value flag reads false unless the format flag reads
// true, clearing the format flag clears the value flag, and marking a value
// valid clears the failure code.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "runtime/Trap.h"

class clsValidacion {
 public:
  clsValidacion();

  // Submits a value. The same value again, once analysed, changes nothing.
  // Otherwise the value is held, its format is taken as not correct and the
  // failure code is cleared; a non-empty value is marked as held and not yet
  // analysed, the empty text leaves no value held.
  void strValor(const std::string& p_strValor);
  // The value held, "" when none.
  std::string strValor() const;

  bool booValor_Iniciado() const;

  void booValor_Cambiado(bool p_booValor);
  bool booValor_Cambiado() const;

  void booFormato_Correcto(bool p_booValor);
  bool booFormato_Correcto() const;

  void booValor_Correcto(bool p_booValor);
  bool booValor_Correcto() const;

  void intError(std::int16_t p_intError);
  std::int16_t intError() const;

  // Empties the value and clears the four flags.
  void Iniciar_Propiedades();

 private:
  std::string m_strValor;
  bool m_booValor_Iniciado = false;
  bool m_booValor_Cambiado = false;
  bool m_booFormato_Correcto = false;
  bool m_booValor_Correcto = false;
  std::int16_t m_intError = 0;
};

// The failure code "the fault's own number", for PasoConTrampa.
inline constexpr std::int16_t kCodigoDelFallo = -1;

// Runs one step of a validator: a fault is shown in a numbered box titled
// `p_strTitulo` and the state object takes `p_intError` as its failure code
// (kCodigoDelFallo: the number of the fault). True when the step ran to its
// end without a fault.
template <class F>
bool PasoConTrampa(clsValidacion& p_Validacion, const std::string& p_strTitulo, std::int16_t p_intError, F&& p_Paso) {
  rt::Trap trap(p_strTitulo, rt::Trap::Box::Numbered);
  trap(std::forward<F>(p_Paso));
  if (trap.failed()) {
    p_Validacion.intError(p_intError == kCodigoDelFallo ? static_cast<std::int16_t>(trap.lastNumber()) : p_intError);
  }
  return trap.ok();
}

// Runs one reader of a validator: a fault is shown in a numbered box titled
// `p_strTitulo`, the state object takes `p_intError` as its failure code and
// the reader gives its empty value.
template <class T, class F>
T LeerConTrampa(clsValidacion& p_Validacion, const char* p_strTitulo, std::int16_t p_intError, F&& p_Lectura,
                T p_Vacio) {
  rt::Trap trap(p_strTitulo, rt::Trap::Box::Numbered);
  T resultado = trap.value(std::forward<F>(p_Lectura), p_Vacio);
  if (trap.failed()) {
    p_Validacion.intError(p_intError);
    return p_Vacio;
  }
  return resultado;
}
