/*
 * Splits a date text into day, month and year and judges whether it is a real date within the year
 * limits. Assigning strValor clears the parts, Analizar reads them in the order set by Formato and
 * completes the century, and Validar then checks the values. The text, the error code and the
 * flags for format and value live in m_Validacion, while the parts live in this object. The part
 * and text getters answer from those results once the format is correct. Changing a setting
 * analyses the stored text again.
 */
#include "validation/clsValFecha.h"

#include <string_view>

#include "runtime/Text.h"
#include "runtime/Trap.h"
#include "validation/clsValidacion.h"

namespace {

// The code every trapped run-time fault leaves in intError.
constexpr std::int16_t kErrorEjecucion = 100;
// Bounds, both included, for the year limits a caller may set; dates themselves are checked
// against the limits in force.
constexpr std::int16_t kAnoMinimo = 1500;
constexpr std::int16_t kAnoMaximo = 2500;
// One letter a month, January first: "S" for a month of 31 days.
constexpr std::string_view kMeses31 = "SNSNSNSSNSNS";

// Expects digits only and at most four of them, as Analizar_Parte delivers: 9999 still fits in 16
// bits. "25" goes through 2 to 25.
std::int16_t valorCifras(const std::string& cifras) {
  std::int16_t valor = 0;
  for (char c : cifras) valor = static_cast<std::int16_t>(valor * 10 + (c - '0'));
  return valor;
}

}  // namespace

// m_Validacion must exist before the body runs, because Iniciar_Propiedades traps its faults
// through it.
clsValFecha::clsValFecha() : m_Validacion(std::make_unique<clsValidacion>()) { Iniciar_Propiedades(); }

// Defaulted where clsValidacion is a complete type, as deleting one through a unique_ptr requires.
clsValFecha::~clsValFecha() = default;

// Common path of most getters: runs the reading under a trap that is given the getter's title, the
// run-time fault code and p_Vacio as the fallback result.
template <class T, class F>
T clsValFecha::Leer(const char* p_strTitulo, F&& p_Lectura, T p_Vacio) const {
  return LeerConTrampa(*m_Validacion, p_strTitulo, kErrorEjecucion, std::forward<F>(p_Lectura), p_Vacio);
}

bool clsValFecha::booIniciado() const { return m_Validacion->booValor_Iniciado(); }

// Can be const because it changes the object m_Validacion points to, not the pointer; the const
// getters rely on the same.
void clsValFecha::AsignarError(std::int16_t p_intError) const { m_Validacion->intError(p_intError); }

// Century years go by their hundreds: 1900 gives 19, not a multiple of 4, so no leap year; 2000
// gives 20 and is one. Year 0 would pass that last test, hence the early exit.
bool clsValFecha::booBisiesto(std::int16_t p_intAno) {
  if (p_intAno == 0) return false;
  if (p_intAno % 100 != 0) return p_intAno % 4 == 0;
  return (p_intAno / 100) % 4 == 0;
}

// --- Assignment -------------------------------------------------------------

void clsValFecha::strValor(const std::string& p_strValor) {
  PasoConTrampa(*m_Validacion, "Let_strValor", kErrorEjecucion, [&] {
    m_Validacion->strValor(p_strValor);
    // When either flag is off the analysis is skipped and the part fields keep what they had.
    if (m_Validacion->booValor_Iniciado() && m_Validacion->booValor_Cambiado()) {
      // Must come before Analizar, since Analizar_Parte appends to the part texts and adds to the
      // digit counts.
      Iniciar_Propiedades();
      // Validar's result is dropped here; callers learn it from booVal_Correcto and intError.
      if (Analizar()) Validar();
    }
    m_Validacion->booValor_Cambiado(false);
  });
}

// Uses a plain silent trap instead of Leer, so a fault gives "" without handing over the run-time
// fault code.
std::string clsValFecha::strValor() const {
  rt::Trap trap("Get_strValor", rt::Trap::Box::Silent);
  return trap.value([&] { return m_Validacion->strValor(); }, std::string());
}

std::int16_t clsValFecha::intError() const { return m_Validacion->intError(); }

// The text is the same as before, so the changed flag is raised by hand; without it strValor would
// skip the analysis.
void clsValFecha::Reanalizar() {
  if (!booIniciado()) return;
  m_Validacion->booValor_Cambiado(true);
  strValor(m_Validacion->strValor());
}

void clsValFecha::Iniciar_Propiedades() {
  PasoConTrampa(*m_Validacion, "Iniciar_Propiedades", kErrorEjecucion, [&] {
    m_strDia.clear();
    m_strMes.clear();
    m_strAno.clear();
    m_intNum_Digitos_Dia = 0;
    m_intNum_Digitos_Mes = 0;
    m_intNum_Digitos_Ano = 0;
    m_intDia = 0;
    m_intMes = 0;
    m_intAno = 0;
    m_booHay_Separador = false;
    // Stands for no separator found: strSeparador returns "0" for a correct date typed without
    // one. The text forms test m_booHay_Separador before they use this field.
    m_strSeparador = "0";
    m_intAno_con_siglo = 0;
    m_strAno_con_Siglo.clear();
    // Analizar_Parte raises this flag but does not lower it, so one left raised would make each
    // part of the next text fail.
    m_booErrorAnalisis = false;
  });
}

// --- Analysis ---------------------------------------------------------------

bool clsValFecha::Analizar() {
  // Each part returns the 1-based position where the next one starts. With "5/3/24" as day, month,
  // year, the day returns 3, the month 5 and the year 7, which is past the 6 characters, so the
  // text is used up.
  return LeerConTrampa<bool>(
      *m_Validacion, "[ValFecha]Analizar", kErrorEjecucion,
      [&] {
        if (!booIniciado()) return false;
        // Position 0 is the sign of failure, as positions start at 1. The code is tested too, so
        // the analysis needs intError to be 0 when it begins.
        const auto detenido = [&](std::size_t posicion) { return m_Validacion->intError() > 0 || posicion == 0; };
        std::size_t posicion = 0;
        // The first part may take a separator, the month may take the same one again, and the last
        // part may take none.
        if (m_Formato == tipffDDMMAAAA) {
          if (detenido(posicion = Analizar_Dia(1, true))) return false;
          if (detenido(posicion = Analizar_Mes(posicion))) return false;
          if (detenido(posicion = Analizar_Ano(posicion, false))) return false;
        } else if (m_Formato == tipffAAAAMMDD) {
          if (detenido(posicion = Analizar_Ano(1, true))) return false;
          if (detenido(posicion = Analizar_Mes(posicion))) return false;
          if (detenido(posicion = Analizar_Dia(posicion, false))) return false;
        } else {
          // Any other format value ends the analysis without a code from here.
          return false;
        }
        // Only a surplus digit gets this far, because another character after the last part
        // already fails there. "010120245" stops at position 9 of 9 and gets code 4.
        if (posicion <= m_Validacion->strValor().size()) {
          AsignarError(4);
          return false;
        }
        // Must be set before Asignar_Siglo_Ano, which does nothing while the format is not marked
        // correct.
        m_Validacion->booFormato_Correcto(true);
        Asignar_Siglo_Ano();
        return true;
      },
      false);
}

std::size_t clsValFecha::Analizar_Dia(std::size_t p_lngPosicion, bool p_booSeparador) {
  return LeerConTrampa<std::size_t>(
      *m_Validacion, "[ValFecha]Analizar_Dia", kErrorEjecucion,
      [&] {
        return Analizar_Parte(p_lngPosicion, p_booSeparador ? Separador::Aceptado : Separador::Ninguno, 2, m_strDia,
                              m_intNum_Digitos_Dia, m_intDia, 1);
      },
      std::size_t{0});
}

std::size_t clsValFecha::Analizar_Mes(std::size_t p_lngPosicion) {
  return LeerConTrampa<std::size_t>(
      *m_Validacion, "[ValFecha]Analizar_Mes", kErrorEjecucion,
      [&] {
        // The month's separator must match the first one but may be absent: "5/0324" is read as 5,
        // 03, 24. "5/3-24" and "0503/24" both fail with code 2.
        return Analizar_Parte(p_lngPosicion, Separador::Repetido, 2, m_strMes, m_intNum_Digitos_Mes, m_intMes, 2);
      },
      std::size_t{0});
}

std::size_t clsValFecha::Analizar_Ano(std::size_t p_lngPosicion, bool p_booSeparador) {
  return LeerConTrampa<std::size_t>(
      *m_Validacion, "[ValFecha]Analizar_Ano", kErrorEjecucion,
      [&] {
        return Analizar_Parte(p_lngPosicion, p_booSeparador ? Separador::Aceptado : Separador::Ninguno, 4, m_strAno,
                              m_intNum_Digitos_Ano, m_intAno, 3);
      },
      std::size_t{0});
}

// Takes the digits of one part from a 1-based position, at most
// `p_intMaxDigitos` of them (a further digit is left for the next part). A
// character that is not a digit ends the part: it is taken as the separator
// when one may stand there, else it breaks the format. Returns the position
// after the part (and its separator), or 0 with the part's code when the
// part is missing or broken.
std::size_t clsValFecha::Analizar_Parte(std::size_t p_lngPosicion, Separador p_Separador, std::size_t p_intMaxDigitos,
                                        std::string& p_strParte, std::int16_t& p_intNumDigitos,
                                        std::int16_t& p_intValor, std::int16_t p_intError) {
  const std::string texto = m_Validacion->strValor();
  std::size_t posicion = p_lngPosicion;
  while (posicion >= 1 && posicion <= texto.size()) {
    const char c = texto[posicion - 1];
    if (rt::IsDigit(c)) {
      // Leaves the loop before the separator handling, so two full parts can follow each other
      // with nothing between them.
      if (p_strParte.size() >= p_intMaxDigitos) break;
      p_strParte.push_back(c);
      ++p_intNumDigitos;
      ++posicion;
      continue;
    }
    switch (p_Separador) {
      case Separador::Aceptado:
        // An empty list of valid separators accepts any character that is not a digit, a letter or
        // a blank included.
        if (m_strSeparadores_Validos.empty() || m_strSeparadores_Validos.find(c) != std::string::npos) {
          m_booHay_Separador = true;
          m_strSeparador = std::string(1, c);
          ++posicion;
        } else {
          m_booErrorAnalisis = true;
        }
        break;
      case Separador::Repetido:
        if (m_booHay_Separador && m_strSeparador == std::string(1, c))
          ++posicion;
        else
          m_booErrorAnalisis = true;
        break;
      case Separador::Ninguno: m_booErrorAnalisis = true; break;
    }
    // Ends the loop after one character that is not a digit; the breaks above only leave the
    // switch.
    break;
  }
  // Catches a part that starts past the end, as the year in "5/3/", and one that starts with its
  // separator, as the day in "/3/24".
  if (p_intNumDigitos == 0) m_booErrorAnalisis = true;
  if (m_booErrorAnalisis) {
    AsignarError(p_intError);
    return 0;
  }
  // Reached on success only; a failed part keeps its digits in p_strParte with the value still 0.
  p_intValor = valorCifras(p_strParte);
  return posicion;
}

void clsValFecha::Asignar_Siglo_Ano() {
  PasoConTrampa(*m_Validacion, "Asignar_Siglo_Ano", kErrorEjecucion, [&] {
    if (!booIniciado() || !m_Validacion->booFormato_Correcto()) return;
    // Goes by the digits typed, not by the value, so that "24" becomes 2024 while "0024" stays
    // year 24. In each case number and text are set together and the text ends up four characters
    // long.
    switch (m_intNum_Digitos_Ano) {
      case 1:
        m_intAno_con_siglo = static_cast<std::int16_t>(m_intAno + 2000);
        m_strAno_con_Siglo = "200" + m_strAno;
        break;
      case 2:
        // The turning point is 50: "49" becomes 2049 and "50" becomes 1950.
        if (m_intAno >= 50) {
          m_intAno_con_siglo = static_cast<std::int16_t>(m_intAno + 1900);
          m_strAno_con_Siglo = "19" + m_strAno;
        } else {
          m_intAno_con_siglo = static_cast<std::int16_t>(m_intAno + 2000);
          m_strAno_con_Siglo = "20" + m_strAno;
        }
        break;
      case 3:
        // The turning point is 500: "499" becomes 2499 and "500" becomes 1500.
        if (m_intAno >= 500) {
          m_intAno_con_siglo = static_cast<std::int16_t>(m_intAno + 1000);
          m_strAno_con_Siglo = "1" + m_strAno;
        } else {
          m_intAno_con_siglo = static_cast<std::int16_t>(m_intAno + 2000);
          m_strAno_con_Siglo = "2" + m_strAno;
        }
        break;
      case 4:
        m_intAno_con_siglo = m_intAno;
        m_strAno_con_Siglo = m_strAno;
        break;
      default: break;
    }
  });
}

// --- Validation -------------------------------------------------------------

bool clsValFecha::Validar() {
  rt::Trap trap("Validar", rt::Trap::Box::Silent);
  return trap.value(
      [&] {
        // The first check that fails decides the code, so the order matters: day 32 with month 13
        // gives 10, not 11.
        if (!booIniciado() || !m_Validacion->booFormato_Correcto()) return false;
        if (m_intDia > 31 || m_intDia == 0) {
          AsignarError(10);
          return false;
        }
        if (m_intMes > 12) {
          AsignarError(11);
          return false;
        }
        // The completed year is compared, so a typed "24" is measured as 2024.
        if (m_intAno_con_siglo > m_intAno_Mayor_Valido) {
          AsignarError(12);
          return false;
        }
        if (m_intAno_con_siglo < m_intAno_Menor_Valido) {
          AsignarError(13);
          return false;
        }
        // Month 0 has no line in the table of months: the date stays not
        // valid, with no code of its own.
        if (m_intMes == 0) return false;
        // April is index 3, an 'N', so the 31st gets code 14. The index would be out of range for
        // month 0, which has left above.
        if (m_intDia == 31 && kMeses31[static_cast<std::size_t>(m_intMes - 1)] != 'S') {
          AsignarError(14);
          return false;
        }
        if (m_intDia > 28 && m_intMes == 2) {
          // Only the 30th arrives here, as 31 February has already been refused with code 14.
          if (m_intDia > 29) {
            AsignarError(15);
            return false;
          }
          // Needs the completed year: "29/02/00" is tested as 2000, a leap year, and "29/02/23" as
          // 2023, which gives code 16.
          if (!booBisiesto(m_intAno_con_siglo)) {
            AsignarError(16);
            return false;
          }
        }
        m_Validacion->booValor_Correcto(true);
        return m_Validacion->booValor_Correcto();
      },
      false);
}

// --- Settings ---------------------------------------------------------------

void clsValFecha::strSeparadores_Validos(const std::string& p_strSeparadores) {
  PasoConTrampa(*m_Validacion, "Let_strSeparadores_Validos", kErrorEjecucion, [&] {
    if (p_strSeparadores == m_strSeparadores_Validos) return;
    // Stored before Reanalizar, because the analysis reads the new list from the field.
    m_strSeparadores_Validos = p_strSeparadores;
    Reanalizar();
  });
}

void clsValFecha::Formato(tipFormatoFecha p_Formato) {
  // The same text can change its verdict: "01022024" is 1 February 2024 with the day first, but
  // with the year first it reads as year 0102, month 20, day 24 and gets code 11.
  PasoConTrampa(*m_Validacion, "Let_Formato", kErrorEjecucion, [&] {
    if (p_Formato == m_Formato) return;
    m_Formato = p_Formato;
    Reanalizar();
  });
}

// A year out of bounds, or not above the lower limit, is ignored without a code, which keeps the
// lower limit below the upper. To move both limits past the current upper one, set this one first.
void clsValFecha::intAno_Mayor_Valido(std::int16_t p_intAno) {
  PasoConTrampa(*m_Validacion, "Let_intAno_Mayor_Valido", kErrorEjecucion, [&] {
    if (p_intAno < kAnoMinimo || p_intAno > kAnoMaximo) return;
    if (p_intAno == m_intAno_Mayor_Valido || p_intAno <= m_intAno_Menor_Valido) return;
    m_intAno_Mayor_Valido = p_intAno;
    Reanalizar();
  });
}

// Mirror of the upper limit: to move both limits below the current lower one, set this one first.
void clsValFecha::intAno_Menor_Valido(std::int16_t p_intAno) {
  PasoConTrampa(*m_Validacion, "Let_intAno_Menor_Valido", kErrorEjecucion, [&] {
    if (p_intAno < kAnoMinimo || p_intAno > kAnoMaximo) return;
    if (p_intAno == m_intAno_Menor_Valido || p_intAno >= m_intAno_Mayor_Valido) return;
    m_intAno_Menor_Valido = p_intAno;
    Reanalizar();
  });
}

std::string clsValFecha::strSeparadores_Validos() const {
  return Leer(
      "Get_strSeparadores_Validos", [&] { return m_strSeparadores_Validos; }, std::string());
}

tipFormatoFecha clsValFecha::Formato() const {
  // The fallback is the field itself, so the format in force is handed over even for a fault.
  return Leer(
      "Get_Formato", [&] { return m_Formato; }, m_Formato);
}

std::int16_t clsValFecha::intAno_Menor_Valido() const {
  // The fallback 0 lies outside the bounds the setter accepts, so it cannot be mistaken for a
  // limit set by a caller.
  return Leer(
      "Get_intAno_Menor_Valido", [&] { return m_intAno_Menor_Valido; }, std::int16_t{0});
}

std::int16_t clsValFecha::intAno_Mayor_Valido() const {
  return Leer(
      "Get_intAno_Mayor_Valido", [&] { return m_intAno_Mayor_Valido; }, std::int16_t{0});
}

// --- Contract flags ---------------------------------------------------------

bool clsValFecha::booFmt_Correcto() const {
  // Format and value are separate verdicts: "30/02/2024" has a correct format but not a correct
  // value.
  return Leer(
      "Get_booFmt_Correcto", [&] { return m_Validacion->booFormato_Correcto(); }, false);
}

bool clsValFecha::booVal_Correcto() const {
  return Leer(
      "Get_booVal_Correcto", [&] { return m_Validacion->booValor_Correcto(); }, false);
}

// --- Parts ------------------------------------------------------------------

#define QUARNEL_FECHA_PARTE(tipo, miembro, campo, vacio)                                              \
  tipo clsValFecha::miembro() const {                                                                 \
    return Leer(                                                                                      \
        "Get_" #miembro, [&] { return m_Validacion->booFormato_Correcto() ? campo : vacio; }, vacio); \
  }

// These getters depend on the format alone, so the parts of "30/02/2024" can be read although the
// date is not valid. The digits gathered by a failed analysis stay hidden behind the empty value.
QUARNEL_FECHA_PARTE(std::int16_t, intDia, m_intDia, std::int16_t{0})
QUARNEL_FECHA_PARTE(std::int16_t, intMes, m_intMes, std::int16_t{0})
QUARNEL_FECHA_PARTE(std::int16_t, intAno, m_intAno, std::int16_t{0})
QUARNEL_FECHA_PARTE(std::int16_t, intNum_Digitos_Dia, m_intNum_Digitos_Dia, std::int16_t{0})
QUARNEL_FECHA_PARTE(std::int16_t, intNum_Digitos_Mes, m_intNum_Digitos_Mes, std::int16_t{0})
QUARNEL_FECHA_PARTE(std::int16_t, intNum_Digitos_Ano, m_intNum_Digitos_Ano, std::int16_t{0})
QUARNEL_FECHA_PARTE(std::string, strDia, m_strDia, std::string())
QUARNEL_FECHA_PARTE(std::string, strMes, m_strMes, std::string())
QUARNEL_FECHA_PARTE(std::string, strAno, m_strAno, std::string())
QUARNEL_FECHA_PARTE(bool, booHay_Separador, m_booHay_Separador, false)
QUARNEL_FECHA_PARTE(std::string, strSeparador, m_strSeparador, std::string())
QUARNEL_FECHA_PARTE(std::string, strAno_con_Siglo, m_strAno_con_Siglo, std::string())

#undef QUARNEL_FECHA_PARTE

std::int16_t clsValFecha::intAno_con_siglo() const {
  return Leer(
      "Get_intAno_con_Siglo",
      [&] { return m_Validacion->booFormato_Correcto() ? m_intAno_con_siglo : std::int16_t{0}; }, std::int16_t{0});
}

std::string clsValFecha::strDia_dd() const {
  return Leer(
      "Get_strDia_dd",
      [&] {
        if (!m_Validacion->booFormato_Correcto()) return std::string();
        // With a correct format the count is 1 or 2, so the result has two digits: "5" becomes
        // "05".
        return m_intNum_Digitos_Dia == 1 ? "0" + m_strDia : m_strDia;
      },
      std::string());
}

std::string clsValFecha::strMes_mm() const {
  return Leer(
      "Get_strMes_mm",
      [&] {
        if (!m_Validacion->booFormato_Correcto()) return std::string();
        return m_intNum_Digitos_Mes == 1 ? "0" + m_strMes : m_strMes;
      },
      std::string());
}

std::string clsValFecha::strAno_aaaa() const { return strAno_con_Siglo(); }

// Taken from the completed year, so a year typed as "5" gives "05" and one typed as "1998" gives
// "98".
std::string clsValFecha::strAno_aa() const { return rt::Right(strAno_con_Siglo(), 2); }

// --- Text forms -------------------------------------------------------------

std::string clsValFecha::strSeparadorForma(const rt::Variant& p_strSeparador) const {
  // Only the first character counts. An empty text or a blank asks for the separator found in the
  // typed date, or "/" when it had none; "-" is used as given.
  std::string separador = rt::Left(p_strSeparador.toString(), 1);
  if (separador.empty()) separador = " ";
  if (separador != " ") return separador;
  return m_booHay_Separador ? m_strSeparador : std::string("/");
}

// The parts are padded, so "5/3/24" typed with the day first gives "050324".
std::string clsValFecha::strFecha_ddmmaa() const {
  return Leer(
      "Get_strFecha_ddmmaa",
      [&] { return m_Validacion->booFormato_Correcto() ? strDia_dd() + strMes_mm() + strAno_aa() : std::string(); },
      std::string());
}

std::string clsValFecha::strFecha_ddmmaaaa() const {
  return Leer(
      "Get_strFecha_ddmmaaaa",
      [&] { return m_Validacion->booFormato_Correcto() ? strDia_dd() + strMes_mm() + strAno_aaaa() : std::string(); },
      std::string());
}

// Unlike its siblings it returns a default Variant, not "", when the format is not correct, and it
// reads the flag outside any trap of its own.
rt::Variant clsValFecha::strFecha_aammdd() const {
  if (!m_Validacion->booFormato_Correcto()) return rt::Variant();
  return rt::Variant(strAno_aa() + strMes_mm() + strDia_dd());
}

// Four-digit year first and padded parts make the order of the texts the order of the dates:
// "20240305" comes before "20240310".
std::string clsValFecha::strFecha_aaaammdd() const {
  return Leer(
      "Get_strFecha_aaaammdd",
      [&] { return m_Validacion->booFormato_Correcto() ? strAno_aaaa() + strMes_mm() + strDia_dd() : std::string(); },
      std::string());
}

// Follows the order of the input format but not its spelling: "5/3/24" comes back as "05032024",
// with the full year and no separators.
std::string clsValFecha::strFecha() const {
  return Leer(
      "Get_strFecha",
      [&] {
        if (m_Formato == tipffDDMMAAAA) return strFecha_ddmmaaaa();
        if (m_Formato == tipffAAAAMMDD) return strFecha_aaaammdd();
        return std::string();
      },
      std::string());
}

// For "5/3/24", a "-" gives "05-03-24" and a blank gives "05/03/24".
std::string clsValFecha::strFechaS_ddmmaa(const rt::Variant& p_strSeparador) const {
  return Leer(
      "Get_strFechaS_ddmmaa",
      [&] {
        if (!m_Validacion->booFormato_Correcto()) return std::string();
        const std::string s = strSeparadorForma(p_strSeparador);
        return strDia_dd() + s + strMes_mm() + s + strAno_aa();
      },
      std::string());
}

std::string clsValFecha::strFechaS_ddmmaaaa(const rt::Variant& p_strSeparador) const {
  return Leer(
      "Get_strFechaS_ddmmaaaa",
      [&] {
        if (!m_Validacion->booFormato_Correcto()) return std::string();
        const std::string s = strSeparadorForma(p_strSeparador);
        return strDia_dd() + s + strMes_mm() + s + strAno_aaaa();
      },
      std::string());
}

std::string clsValFecha::strFechaS_aammdd(const rt::Variant& p_strSeparador) const {
  return Leer(
      "Get_strFechaS_aammdd",
      [&] {
        if (!m_Validacion->booFormato_Correcto()) return std::string();
        const std::string s = strSeparadorForma(p_strSeparador);
        return strAno_aa() + s + strMes_mm() + s + strDia_dd();
      },
      std::string());
}

std::string clsValFecha::strFechaS_aaaammdd(const rt::Variant& p_strSeparador) const {
  return Leer(
      "Get_strFechaS_aaaammdd",
      [&] {
        if (!m_Validacion->booFormato_Correcto()) return std::string();
        const std::string s = strSeparadorForma(p_strSeparador);
        return strAno_aaaa() + s + strMes_mm() + s + strDia_dd();
      },
      std::string());
}

// Passes no separator, so the default argument of the chosen form decides which one is used.
std::string clsValFecha::strFechaS() const {
  return Leer(
      "Get_strFechaS",
      [&] {
        if (m_Formato == tipffDDMMAAAA) return strFechaS_ddmmaaaa();
        if (m_Formato == tipffAAAAMMDD) return strFechaS_aaaammdd();
        return std::string();
      },
      std::string());
}
