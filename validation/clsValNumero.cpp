/*
 * Parses a text as a signed decimal number in one left-to-right pass and keeps the pieces for the
 * readers. strValor hands the text to the clsValidacion it owns, which decides whether the text
 * counts as changed; only then are the fields reset and Analizar run. Analizar sets the format
 * flag in its last step, and the readers of the analysis test that flag first, so fields left by a
 * failed or emptied value stay hidden. A change of the separator list sends the held text down the
 * same path again.
 */
#include "validation/clsValNumero.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "runtime/Fault.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"
#include "validation/clsValidacion.h"

namespace {

// The code every trapped run-time fault leaves in intError.
constexpr std::int16_t kErrorEjecucion = 100;

// Counters are 16-bit: one past the top is an overflow fault.
void incrementar(std::int16_t& contador) {
  // The test comes before the increment because 32767 + 1 does not fit in the counter.
  if (contador == std::numeric_limits<std::int16_t>::max()) rt::raise(rt::kOverflow);
  ++contador;
}

// The value of a run of decimal digits; a value beyond the range of a double
// is an overflow fault.
double valorCifras(const std::string& cifras) {
  // from_chars rejects an empty run as invalid, which would end in the type mismatch below. A part
  // without digits, such as the decimals of "5," or the integer part of "-,5", therefore counts as
  // 0 here.
  if (cifras.empty()) return 0;
  double valor = 0;
  const auto [fin, ec] = std::from_chars(cifras.data(), cifras.data() + cifras.size(), valor);
  if (ec == std::errc::result_out_of_range || !std::isfinite(valor)) rt::raise(rt::kOverflow);
  if (ec != std::errc() || fin != cifras.data() + cifras.size()) rt::raise(rt::kTypeMismatch);
  return valor;
}

}  // namespace

// m_Validacion has to exist before the body runs, because Iniciar_Propiedades passes it to its
// trap.
clsValNumero::clsValNumero() : m_Validacion(std::make_unique<clsValidacion>()) { Iniciar_Propiedades(); }

// Defined here and not in the header, where clsValidacion is only forward declared: unique_ptr
// needs the complete type to delete it.
clsValNumero::~clsValNumero() = default;

// Common path of the analysis readers. The method is const, yet the trap can still record a fault
// in clsValidacion, since a const unique_ptr does not make the object it points to const.
template <class T, class F>
T clsValNumero::Leer(const char* p_strTitulo, F&& p_Lectura, T p_Vacio) const {
  return LeerConTrampa(*m_Validacion, p_strTitulo, kErrorEjecucion, std::forward<F>(p_Lectura), p_Vacio);
}

// --- Assignment and analysis ------------------------------------------------

void clsValNumero::strValor(const std::string& p_strValor) {
  PasoConTrampa(*m_Validacion, "Let_strValor", kErrorEjecucion, [&] {
    // Must come first: this call updates the two flags tested next. An empty text leaves
    // booValor_Iniciado false, so nothing is analysed and the old fields stay in place behind the
    // format flag.
    m_Validacion->strValor(p_strValor);
    if (m_Validacion->booValor_Iniciado() && m_Validacion->booValor_Cambiado()) {
      // Analizar appends digits and increments counters, so without this reset the pieces of the
      // previous text would be mixed into the new ones.
      Iniciar_Propiedades();
      Analizar();
      // Lowered only after the analysis. While it is up, clsValidacion does not skip an equal
      // text, and the same value would be analysed again.
      m_Validacion->booValor_Cambiado(false);
    }
  });
}

void clsValNumero::Iniciar_Propiedades() {
  PasoConTrampa(*m_Validacion, "Iniciar_Propiedades", kErrorEjecucion, [&] {
    m_booTiene_Signo = false;
    m_strSigno = " ";
    m_booPositivo = false;
    m_booNegativo = false;
    m_intNum_Ceros_Izquierda = 0;
    m_intNum_Enteros = 0;
    m_strValor_Entero.clear();
    m_dblValor_Entero = 0;
    m_booEs_Decimal = false;
    m_strSeparador_Decimal = " ";
    m_intNum_Decimales = 0;
    m_strValor_Decimal.clear();
    m_dblValor_Decimal = 0;
    m_booEs_Cero = false;
    m_dblValor_Numerico = 0;
  });
}

// Walks the text with one position shared by the sign, integer and decimal steps. A bad character
// stores its code and returns early, before the format flag is set, so the pieces gathered so far
// are never shown.
bool clsValNumero::Analizar() {
  return LeerConTrampa<bool>(
      *m_Validacion, "Analizar", kErrorEjecucion,
      [&] {
        const std::string valor = m_Validacion->strValor();
        if (valor.empty()) return false;
        // A number without a sign counts as positive, and so does zero; only a leading "-"
        // reverses this, so "-0" reads as negative.
        m_booPositivo = true;
        m_booNegativo = false;

        std::size_t pos = 0;
        const char primero = valor.front();
        if (rt::IsDigit(primero)) {
          pos = 0;
        } else if (primero == '+' || primero == '-' || primero == ' ') {
          m_booTiene_Signo = true;
          m_strSigno = std::string(1, primero);
          pos = 1;
          if (primero == '-') {
            m_booPositivo = false;
            m_booNegativo = true;
          }
        } else {
          m_Validacion->intError(1);
          return false;
        }

        // Integer part, up to the first character that is not a digit.
        bool hayCifraSignificativa = false;
        // Ends either at the end of the text or just past the separator. In the first case the
        // decimal loop below has nothing to do.
        for (; pos < valor.size(); ++pos) {
          const char c = valor[pos];
          if (rt::IsDigit(c)) {
            // Only zeros before the first other digit are counted apart: "00705" gives 2 leading
            // zeros and the integer digits "705".
            if (c == '0' && !hayCifraSignificativa) {
              incrementar(m_intNum_Ceros_Izquierda);
            } else {
              hayCifraSignificativa = true;
              m_strValor_Entero.push_back(c);
              incrementar(m_intNum_Enteros);
            }
            continue;
          }
          // The first accepted separator closes the integer part for good. With ".," accepted,
          // "1.234,5" takes "." as the decimal separator and then fails with code 3 at the ",".
          if (m_strSeparadores_Decimales_Validos.empty() ||
              m_strSeparadores_Decimales_Validos.find(c) != std::string::npos) {
            m_booEs_Decimal = true;
            m_strSeparador_Decimal = std::string(1, c);
            ++pos;
            break;
          }
          m_Validacion->intError(2);
          return false;
        }
        // When the integer part is all zeros, one of them is the number itself and the others are
        // leading: "000" becomes "0" with 1 integer digit and 2 leading zeros.
        if (m_intNum_Ceros_Izquierda > 0 && m_intNum_Enteros == 0) {
          m_strValor_Entero = "0";
          m_intNum_Enteros = 1;
          --m_intNum_Ceros_Izquierda;
        }
        m_dblValor_Entero = valorCifras(m_strValor_Entero);

        // Decimal part: digits only, up to the end.
        for (; pos < valor.size(); ++pos) {
          const char c = valor[pos];
          if (!rt::IsDigit(c)) {
            m_Validacion->intError(3);
            return false;
          }
          m_strValor_Decimal.push_back(c);
          incrementar(m_intNum_Decimales);
        }
        m_dblValor_Decimal = valorCifras(m_strValor_Decimal);

        m_booEs_Cero = m_dblValor_Entero == 0 && m_dblValor_Decimal == 0;
        // The decimals were read as a whole number, so their count, zeros included, gives the
        // scale: "12,05" has value 5 and 2 decimals, hence 5 / 100 + 12 = 12.05. Several hundred
        // decimals push the power beyond a double, which is raised as an overflow.
        const double escala = std::pow(10.0, m_intNum_Decimales);
        if (!std::isfinite(escala)) rt::raise(rt::kOverflow);
        m_dblValor_Numerico = m_dblValor_Decimal / escala + m_dblValor_Entero;
        if (m_booNegativo) m_dblValor_Numerico = -m_dblValor_Numerico;

        // Reached only when the whole text was consumed and both values were computed. Both flags
        // are needed, because booVal_Correcto reads true only when the format flag is set as well.
        m_Validacion->booFormato_Correcto(true);
        m_Validacion->booValor_Correcto(true);
        return true;
      },
      false);
}

// --- Settings ---------------------------------------------------------------

void clsValNumero::strSeparadores_Decimales_Validos(const std::string& p_strSeparadores) {
  PasoConTrampa(*m_Validacion, "Let_strSeparadores_Decimales_Validos", kErrorEjecucion, [&] {
    if (p_strSeparadores == m_strSeparadores_Decimales_Validos) return;
    m_strSeparadores_Decimales_Validos = p_strSeparadores;
    // With no value held, the new list simply waits for the next assignment.
    if (m_Validacion->booValor_Iniciado()) {
      // Raised by hand because the text itself is the same; without it clsValidacion would skip
      // the assignment and the old analysis would stand.
      m_Validacion->booValor_Cambiado(true);
      strValor(m_Validacion->strValor());
    }
  });
}

std::string clsValNumero::strSeparadores_Decimales_Validos() const {
  return Leer(
      "Get_strSeparadores_Decimales_Validos", [&] { return m_strSeparadores_Decimales_Validos; }, std::string());
}

// --- Contract readers (silent) ----------------------------------------------

std::int16_t clsValNumero::intError() const { return m_Validacion->intError(); }

bool clsValNumero::booVal_Correcto() const { return m_Validacion->booValor_Correcto(); }

bool clsValNumero::booFmt_Correcto() const { return m_Validacion->booFormato_Correcto(); }

// Uses a silent trap of its own instead of Leer, so a fault here gives "" without a box and
// without passing kErrorEjecucion on.
std::string clsValNumero::strValor() const {
  rt::Trap trap("Get_strValor", rt::Trap::Box::Silent);
  return trap.value([&] { return m_Validacion->strValor(); }, std::string());
}

// --- Analysis readers -------------------------------------------------------

std::string clsValNumero::strEntero_con_miles() const { return strEntero_con_miles(rt::Variant(".")); }

std::string clsValNumero::strEntero_con_miles(const rt::Variant& p_strSeparador_de_miles) const {
  return Leer(
      "[ValNumero]strEntero_con_miles",
      [&] {
        if (!m_Validacion->booFormato_Correcto()) return std::string();
        const std::string separador = rt::Left(p_strSeparador_de_miles.toString(), 1);
        std::string resultado;
        int desdeSeparador = 0;
        // Goes from the last digit to the first, so that groups are counted from the units. The
        // separator is inserted only when a fourth digit follows: "1234567" grows as "567",
        // ".567", "4.567" and ends as "1.234.567", while "123" gets none.
        for (auto it = m_strValor_Entero.rbegin(); it != m_strValor_Entero.rend(); ++it) {
          if (desdeSeparador == 3) {
            resultado.insert(0, separador);
            desdeSeparador = 0;
          }
          resultado.insert(resultado.begin(), *it);
          ++desdeSeparador;
        }
        // A separator only ever goes in front of a digit, so none can lead.
        return resultado;
      },
      std::string());
}

bool clsValNumero::booEs_Cero() const {
  return Leer(
      "Get_booEs_Cero", [&] { return m_Validacion->booFormato_Correcto() && m_booEs_Cero; }, false);
}

bool clsValNumero::booEs_Decimal() const {
  return Leer(
      "Get_booEs_Decimal", [&] { return m_Validacion->booFormato_Correcto() && m_booEs_Decimal; }, false);
}

// Tells two cases apart: " " for a well-formed number without a separator, "" when the format is
// not correct.
std::string clsValNumero::strSeparador_Decimal() const {
  return Leer(
      "Get_strSeparador_Decimal",
      [&] { return m_Validacion->booFormato_Correcto() ? m_strSeparador_Decimal : std::string(); }, std::string());
}

double clsValNumero::dblValor_Entero() const {
  return Leer(
      "Get_dblValor_Entero", [&] { return m_Validacion->booFormato_Correcto() ? m_dblValor_Entero : 0.0; }, 0.0);
}

double clsValNumero::dblValor_Numerico() const {
  return Leer(
      "Get_dblValor_Numerico", [&] { return m_Validacion->booFormato_Correcto() ? m_dblValor_Numerico : 0.0; }, 0.0);
}

double clsValNumero::dblValor_Decimal() const {
  return Leer(
      "Get_dblValor_Decimal", [&] { return m_Validacion->booFormato_Correcto() ? m_dblValor_Decimal : 0.0; }, 0.0);
}

std::string clsValNumero::strValor_Entero() const {
  return Leer(
      "Get_strValor_Entero", [&] { return m_Validacion->booFormato_Correcto() ? m_strValor_Entero : std::string(); },
      std::string());
}

std::string clsValNumero::strValor_Decimal() const {
  return Leer(
      "Get_strValor_Decimal",
      [&] { return m_Validacion->booFormato_Correcto() && m_booEs_Decimal ? m_strValor_Decimal : std::string(); },
      std::string());
}

std::int16_t clsValNumero::intNum_Enteros() const {
  return Leer(
      "Get_intNum_Enteros", [&] { return m_Validacion->booFormato_Correcto() ? m_intNum_Enteros : std::int16_t{0}; },
      std::int16_t{0});
}

std::int16_t clsValNumero::intNum_Decimales() const {
  return Leer(
      "Get_intNum_Decimales",
      [&] { return m_Validacion->booFormato_Correcto() ? m_intNum_Decimales : std::int16_t{0}; }, std::int16_t{0});
}

// m_booTiene_Signo has to be tested because m_strSigno rests at " ", which is also one of the
// accepted signs.
std::string clsValNumero::strSigno() const {
  return Leer(
      "Get_strSigno",
      [&] { return m_Validacion->booFormato_Correcto() && m_booTiene_Signo ? m_strSigno : std::string(); },
      std::string());
}

bool clsValNumero::booNegativo() const {
  return Leer(
      "Get_booNegativo", [&] { return m_Validacion->booFormato_Correcto() && m_booNegativo; }, false);
}

bool clsValNumero::booPositivo() const {
  return Leer(
      "Get_booPositivo", [&] { return m_Validacion->booFormato_Correcto() && m_booPositivo; }, false);
}

std::int16_t clsValNumero::intNum_Ceros_Izquierda() const {
  return Leer(
      "Get_intNum_Ceros_Izquierda",
      [&] { return m_Validacion->booFormato_Correcto() ? m_intNum_Ceros_Izquierda : std::int16_t{0}; },
      std::int16_t{0});
}

bool clsValNumero::booTiene_Signo() const {
  return Leer(
      "Get_booTiene_Signo", [&] { return m_Validacion->booFormato_Correcto() && m_booTiene_Signo; }, false);
}
