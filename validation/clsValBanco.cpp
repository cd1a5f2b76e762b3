/*
 * Normalises the parts of an account code as they are written, then checks the stored control
 * digits against a pair computed anew. The setters pass their text through formatearParte, so the
 * checks read either zero-filled digits or the raw text. booValidar looks at zeros and widths
 * before it asks strCalcularDC for the expected pair. A trapped fault leaves the text as written
 * in a setter, and gives false or "" in the checks.
 */
#include "validation/clsValBanco.h"

#include <cstddef>

#include "runtime/Text.h"
#include "runtime/Trap.h"

namespace {

// strCalcularDC has 8 and 10 written out for entity plus branch and for the account, so a change
// of width must be made there too.
constexpr std::size_t kAnchoEntidad = 4;
constexpr std::size_t kAnchoSucursal = 4;
constexpr std::size_t kAnchoDC = 2;
constexpr std::size_t kAnchoCuenta = 10;

// A part as it is stored: a run of digits becomes its number with zeros in
// front up to the width (all significant digits kept when there are more);
// anything else stays as written.
std::string formatearParte(const std::string& texto, std::size_t ancho) {
  std::string parte;
  rt::Trap trap("Let_Parte", rt::Trap::Box::Silent);
  const bool hecho = trap([&] {
    const std::string recortado = rt::Trim(texto);
    if (!rt::AllDigits(recortado)) {
      parte = texto;
      return;
    }
    const std::size_t primera = recortado.find_first_not_of('0');
    // Zeros alone leave cifras empty, and the filling below then gives a part of zeros: "0" as an
    // entity becomes "0000".
    const std::string cifras = primera == std::string::npos ? std::string() : recortado.substr(primera);
    parte = cifras.size() >= ancho ? cifras : std::string(ancho - cifras.size(), '0') + cifras;
  });
  return hecho ? parte : texto;
}

// An empty part counts as zero too, since it has no character other than '0'.
bool esCero(const std::string& parte) { return parte.find_first_not_of('0') == std::string::npos; }

bool tieneAncho(const std::string& parte, std::size_t ancho) { return parte.size() == ancho && rt::AllDigits(parte); }

// 11 minus the remainder of the weighted sum by 11; 10 counts as 1 and 11
// as 0.
char digitoControl(int suma) {
  // The remainder runs from 0 to 10, so d runs from 1 to 11 and ends as one digit. A sum of 45
  // leaves 1, d is 10 and the result is '1'.
  int d = 11 - suma % 11;
  if (d == 10) d = 1;
  if (d == 11) d = 0;
  return static_cast<char>('0' + d);
}

}  // namespace

void clsValBanco::strEntidad(const std::string& p_strEntidad) {
  m_strEntidad = formatearParte(p_strEntidad, kAnchoEntidad);
}

void clsValBanco::strSucursal(const std::string& p_strSucursal) {
  m_strSucursal = formatearParte(p_strSucursal, kAnchoSucursal);
}

void clsValBanco::strDC(const std::string& p_strDC) { m_strDC = formatearParte(p_strDC, kAnchoDC); }

void clsValBanco::strCuenta(const std::string& p_strCuenta) { m_strCuenta = formatearParte(p_strCuenta, kAnchoCuenta); }

std::string clsValBanco::strEntidad() const { return m_strEntidad; }
std::string clsValBanco::strSucursal() const { return m_strSucursal; }
std::string clsValBanco::strDC() const { return m_strDC; }
std::string clsValBanco::strCuenta() const { return m_strCuenta; }

bool clsValBanco::booValidar() const {
  rt::Trap trap("booValidar", rt::Trap::Box::Silent);
  return trap.value(
      [&] {
        if (esCero(m_strEntidad) || esCero(m_strCuenta)) return false;
        // A part wider than its width is no account code, whatever its first
        // digits give.
        if (!tieneAncho(m_strEntidad, kAnchoEntidad) || !tieneAncho(m_strSucursal, kAnchoSucursal) ||
            !tieneAncho(m_strDC, kAnchoDC) || !tieneAncho(m_strCuenta, kAnchoCuenta))
          return false;
        const std::string dc = strCalcularDC();
        return !dc.empty() && dc == m_strDC;
      },
      false);
}

std::string clsValBanco::strCalcularDC() const {
  rt::Trap trap("strCalcularDC", rt::Trap::Box::Silent);
  return trap.value(
      [&] {
        const std::string oficina = m_strEntidad + m_strSucursal;
        // Guards the indexing below. Longer parts would pass, with an entity of five digits
        // pushing the branch along, which is why booValidar checks the widths first.
        if (oficina.size() < 8 || m_strCuenta.size() < 10) return std::string();
        int suma1 = 0;
        for (std::size_t i = 0; i < 8; ++i) {
          if (!rt::IsDigit(oficina[i])) return std::string();
          // Entity "0014" with branch "0000" gives 1*5 + 4*10 = 45.
          suma1 += (oficina[i] - '0') * m_intPesos[i + 2];
        }
        int suma2 = 0;
        for (std::size_t i = 0; i < 10; ++i) {
          if (!rt::IsDigit(m_strCuenta[i])) return std::string();
          suma2 += (m_strCuenta[i] - '0') * m_intPesos[i];
        }
        return std::string{digitoControl(suma1), digitoControl(suma2)};
      },
      std::string());
}
