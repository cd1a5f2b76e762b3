/*
 * Holds a text together with its state flags and failure code for a validator that does the actual
 * analysis. Assigning a new text clears the old verdict and raises the changed flag; the validator
 * then reports format, validity or an error code, and lowers the flag itself.
 */
#include "validation/clsValidacion.h"

#include "runtime/Trap.h"

namespace {

// A fault inside an accessor is shown in a numbered box titled with the
// accessor's name; the accessor then gives its empty value and the failure
// code stays as it was.
rt::Trap accessorTrap(const char* title) { return rt::Trap(title, rt::Trap::Box::Numbered); }

}  // namespace

clsValidacion::clsValidacion() { Iniciar_Propiedades(); }

void clsValidacion::strValor(const std::string& p_strValor) {
  rt::Trap trap = accessorTrap("Let_strValor");
  trap([&] {
    // An equal text is skipped only if it is held and already processed; a raised changed flag
    // lets it through again.
    if (p_strValor == m_strValor && !m_booValor_Cambiado && m_booValor_Iniciado) return;
    m_strValor = p_strValor;
    // Also clears the validity flag through the setter.
    booFormato_Correcto(false);
    m_intError = 0;
    if (!p_strValor.empty()) {
      m_booValor_Iniciado = true;
      m_booValor_Cambiado = true;
    } else {
      m_booValor_Iniciado = false;
    }
  });
}

std::string clsValidacion::strValor() const {
  rt::Trap trap = accessorTrap("Get_strValor");
  return trap.value([&] { return m_booValor_Iniciado ? m_strValor : std::string(); }, std::string());
}

bool clsValidacion::booValor_Iniciado() const { return m_booValor_Iniciado; }

void clsValidacion::booValor_Cambiado(bool p_booValor) { m_booValor_Cambiado = p_booValor; }

bool clsValidacion::booValor_Cambiado() const { return m_booValor_Cambiado; }

void clsValidacion::booFormato_Correcto(bool p_booValor) {
  m_booFormato_Correcto = p_booValor;
  // A value cannot be valid with a wrong format, so validity falls too; setting true leaves it
  // untouched.
  if (!p_booValor) m_booValor_Correcto = false;
}

bool clsValidacion::booFormato_Correcto() const { return m_booValor_Iniciado && m_booFormato_Correcto; }

void clsValidacion::booValor_Correcto(bool p_booValor) {
  m_booValor_Correcto = p_booValor;
  // Validity erases any code stored earlier, so a code meant to last must be set afterwards.
  if (p_booValor) m_intError = 0;
}

bool clsValidacion::booValor_Correcto() const {
  return m_booValor_Iniciado && booFormato_Correcto() && m_booValor_Correcto;
}

void clsValidacion::intError(std::int16_t p_intError) { m_intError = p_intError; }

std::int16_t clsValidacion::intError() const { return m_intError; }

void clsValidacion::Iniciar_Propiedades() {
  rt::Trap trap = accessorTrap("Iniciar_Propiedades");
  trap([&] {
    m_strValor.clear();
    m_booValor_Iniciado = false;
    m_booValor_Cambiado = false;
    m_booFormato_Correcto = false;
    m_booValor_Correcto = false;
  });
}
