// Record lines of the data file, built field by field at their widths.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Text.h"

namespace dravon_test {

inline std::string Ajustar(std::string texto, std::size_t ancho) {
  texto.resize(ancho, ' ');
  return texto;
}
inline std::string R01(const std::string& modelo, const std::string& periodo = "1T") {
  return "R01" + modelo + "2003" + Ajustar(periodo, 3) + "NNN";
}
inline std::string R04(const std::string& referencia) { return "R04" + Ajustar(referencia, 20); }
inline std::string R05() { return Ajustar("R05B95123451TALLERES ALDAIA, S.L.", 122); }
// A box record: box number (4 digits), whole part (13, sign first) and cents.
inline std::string P00(const std::string& casilla, const std::string& entero, const std::string& centimos) {
  return "P00IM" + casilla + entero + centimos;
}
inline std::string F01(const std::string& clase, const std::string& serie, std::int32_t desde, std::int32_t hasta) {
  return "F01" + clase + Ajustar(serie, 8) + rt::ZeroPad(desde, 9) + rt::ZeroPad(hasta, 9);
}

}  // namespace dravon_test
