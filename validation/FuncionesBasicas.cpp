#include "validation/FuncionesBasicas.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <thread>

#include "runtime/Fault.h"
#include "runtime/Ini.h"
#include "runtime/System.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"
#include "runtime/Trap.h"

namespace FuncionesBasicas {

namespace {

constexpr std::int64_t kMaxInt16 = std::numeric_limits<std::int16_t>::max();
constexpr std::int64_t kMinInt16 = std::numeric_limits<std::int16_t>::min();

// Lengths and positions of the text routines are 16-bit: a text beyond that
// is an overflow fault.
void exigirLongitud16(const std::string& texto) {
  if (static_cast<std::int64_t>(texto.size()) > kMaxInt16) rt::raise(rt::kOverflow);
}

// The shared checks of the alignment routines: a negative width or an empty
// fill text is an invalid call.
void exigirAlineacion(const std::string& texto, std::int64_t ancho, const std::string& relleno) {
  exigirLongitud16(texto);
  if (ancho < 0 || relleno.empty()) rt::raise(rt::kInvalidCall);
}

std::string alinIzq(const std::string& texto, std::int64_t ancho, char relleno) {
  const auto largo = static_cast<std::int64_t>(texto.size());
  if (largo < ancho) return texto + rt::StringOf(ancho - largo, relleno);
  return rt::Left(texto, ancho);
}

std::string alinDer(const std::string& texto, std::int64_t ancho, char relleno) {
  const auto largo = static_cast<std::int64_t>(texto.size());
  if (largo < ancho) return rt::StringOf(ancho - largo, relleno) + texto;
  return rt::Right(texto, ancho);
}

// Splits a leading "+" or "-" off a number text.
std::pair<std::string, std::string> separarSigno(const std::string& numero) {
  if (!numero.empty() && (numero[0] == '+' || numero[0] == '-')) return {numero.substr(0, 1), numero.substr(1)};
  return {std::string(), numero};
}

// After a fault the number comes back as passed.
template <class Alinear>
std::string alinNumero(const char* operacion, const std::string& numero, std::int16_t ancho, const std::string& relleno,
                       Alinear alinear) {
  // Named variables, not a structured binding: the lambda below captures
  // them, which clang before version 16 refuses for a binding.
  const std::pair<std::string, std::string> partes = separarSigno(numero);
  const std::string& signo = partes.first;
  const std::string& cifras = partes.second;
  return rt::Trap(operacion, rt::Trap::Box::Silent)
      .value(
          [&] {
            const std::int64_t anchoCifras = signo.empty() ? ancho : ancho - 1;
            exigirAlineacion(numero, anchoCifras, relleno);
            return signo + alinear(cifras, anchoCifras, relleno[0]);
          },
          numero);
}

}  // namespace

void Parar(std::int32_t p_lngMilliseconds) {
  if (p_lngMilliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(p_lngMilliseconds));
}

std::string strGetTempPath() {
  return rt::Trap("strGetTempPath", rt::Trap::Box::Silent)
      .value(
          [] {
            std::string carpeta = rt::TempFolder();
            if (carpeta.back() != '/') carpeta += '/';
            // The query's buffer holds the folder and its terminating zero.
            if (carpeta.size() >= kTamTempPath) return std::string();
            return carpeta;
          },
          std::string());
}

rt::Variant strGetShortFileName(const std::string& p_strFileName) {
  return rt::Trap("strGetShortFileName", rt::Trap::Box::Silent)
      .value(
          [&] {
            if (booStrVacio(p_strFileName)) return rt::Variant();
            // Linux file systems have no short names: the query has no
            // answer, so the path comes back as passed.
            return rt::Variant(p_strFileName);
          },
          rt::Variant());
}

bool booStrVacio(const std::string& p_strString) {
  for (char c : p_strString)
    if (c != ' ') return false;
  return true;
}

std::string strAddBS(const std::string& p_strPath) {
  return rt::Trap("strAddBS", rt::Trap::Box::Silent)
      .value(
          [&] {
            std::string ruta = rt::Trim(p_strPath);
            if (ruta.empty() || ruta.back() != '/') ruta += '/';
            return ruta;
          },
          std::string());
}

std::string strAlinNumeroDer(const std::string& p_strNumero, std::int16_t p_intLong,
                             const std::string& p_strCarRelleno) {
  return alinNumero("strAlinNumeroDer", p_strNumero, p_intLong, p_strCarRelleno, alinDer);
}

std::string strAlinNumeroIzq(const std::string& p_strNumero, std::int16_t p_intLong,
                             const std::string& p_strCarRelleno) {
  return alinNumero("strAlinNumeroIzq", p_strNumero, p_intLong, p_strCarRelleno, alinIzq);
}

std::string strAlinCadenaIzq(const std::string& p_strCadena, std::int16_t p_longitud,
                             const std::string& p_strCarRelleno) {
  return rt::Trap("strAlinCadenaIzq", rt::Trap::Box::Silent)
      .value(
          [&] {
            exigirAlineacion(p_strCadena, p_longitud, p_strCarRelleno);
            return alinIzq(p_strCadena, p_longitud, p_strCarRelleno[0]);
          },
          p_strCadena);
}

std::string strAlinCadenaDer(const std::string& p_strCadena, std::int16_t p_longitud,
                             const std::string& p_strCarRelleno) {
  return rt::Trap("strAlinCadenaDer", rt::Trap::Box::Silent)
      .value(
          [&] {
            exigirAlineacion(p_strCadena, p_longitud, p_strCarRelleno);
            return alinDer(p_strCadena, p_longitud, p_strCarRelleno[0]);
          },
          p_strCadena);
}

std::string strAlinCadenaCen(const std::string& p_strCadena, std::int16_t p_longitud,
                             const std::string& p_strCarRelleno) {
  return rt::Trap("strAlinCadenaCen", rt::Trap::Box::Silent)
      .value(
          [&] {
            exigirAlineacion(p_strCadena, p_longitud, p_strCarRelleno);
            const auto largo = static_cast<std::int64_t>(p_strCadena.size());
            if (largo >= p_longitud) return rt::Left(p_strCadena, p_longitud);
            const std::int64_t faltan = p_longitud - largo;
            // The right side gets half of the missing characters, a half
            // going to the even number (1 -> 0, 3 -> 2, 5 -> 2, 7 -> 4); the
            // left the rest.
            std::int64_t derecha = faltan / 2;
            if (faltan % 2 != 0 && derecha % 2 != 0) ++derecha;
            const std::int64_t izquierda = faltan - derecha;
            const char relleno = p_strCarRelleno[0];
            return rt::StringOf(izquierda, relleno) + p_strCadena + rt::StringOf(derecha, relleno);
          },
          p_strCadena);
}

double dblMax(double p_dblNumero1, double p_dblNumero2) {
  return p_dblNumero1 >= p_dblNumero2 ? p_dblNumero1 : p_dblNumero2;
}

double dblMin(double p_dblNumero1, double p_dblNumero2) {
  return p_dblNumero1 <= p_dblNumero2 ? p_dblNumero1 : p_dblNumero2;
}

rt::Variant dblRound(double p_dblNumero, std::int16_t p_intDecimales) {
  if (!std::isfinite(p_dblNumero)) return rt::Variant();
  if (p_dblNumero == std::floor(p_dblNumero) && p_intDecimales >= 0) return rt::Variant(p_dblNumero);
  const double factor = std::pow(10.0, p_intDecimales);
  const double producto = p_dblNumero * factor;
  if (!std::isfinite(producto) || factor == 0.0) return rt::Variant();
  double suelo = std::floor(producto);
  const double fraccion = producto - suelo;
  // An exact half goes toward zero.
  if (p_dblNumero > 0 ? fraccion > 0.5 : fraccion >= 0.5) suelo += 1.0;
  const double resultado = suelo / factor;
  if (!std::isfinite(resultado)) return rt::Variant();
  return rt::Variant(resultado);
}

bool booExisteFile(const std::string& p_strFile) { return !booStrVacio(p_strFile) && rt::PathExists(p_strFile); }

std::int16_t INI_intLeerSeccion(const std::string& p_strFichero, const std::string& p_strSeccion,
                                std::vector<std::string>& p_strEntradas) {
  std::string lista;
  const bool leida = rt::Trap("INI_intLeerSeccion", rt::Trap::Box::Silent)([&] {
    // The names come as one list, each followed by a zero character.
    for (const std::string& clave : rt::IniReadKeys(p_strFichero, p_strSeccion, kTamSeccionIni)) {
      lista += clave;
      lista += '\0';
    }
  });
  if (!leida) return 0;
  return intTrocear(lista, std::string(1, '\0'), p_strEntradas);
}

std::int16_t INI_intEscribirString(const std::string& p_strFichero, const std::string& p_strSeccion,
                                   const std::string& p_strEntrada, const std::string& p_strValor) {
  return rt::Trap("INI_intEscribirString", rt::Trap::Box::Silent)
      .value(
          [&]() -> std::int16_t {
            return rt::IniWriteString(p_strFichero, p_strSeccion, p_strEntrada, p_strValor) ? 1 : 0;
          },
          std::int16_t{0});
}

std::int16_t intTrocear(const std::string& p_strLinea, const std::string& p_strSeparador,
                        std::vector<std::string>& p_strDestino) {
  if (static_cast<std::int64_t>(p_strLinea.size()) > kMaxInt16) return 0;
  std::vector<std::string> piezas;
  // Out of memory: the pieces formed so far are kept.
  rt::Trap("intTrocear", rt::Trap::Box::Silent)([&] {
    const std::size_t largo = p_strLinea.size();
    std::size_t posicion = 0;
    while (posicion < largo) {
      std::size_t fin = p_strSeparador.empty() ? std::string::npos : p_strLinea.find(p_strSeparador, posicion);
      if (fin == std::string::npos) {
        piezas.push_back(p_strLinea.substr(posicion));
        posicion = largo;
      } else {
        piezas.push_back(p_strLinea.substr(posicion, fin - posicion));
        posicion = fin + p_strSeparador.size();
      }
    }
  });
  const auto cuenta = static_cast<std::int16_t>(piezas.size());
  if (piezas.empty()) piezas.emplace_back();
  p_strDestino = std::move(piezas);
  return cuenta;
}

std::string strGetWindowsDirectory() {
  // Linux has no Windows folder: the query fails and reports no characters.
  return std::string();
}

std::string strGetSystemDirectory() {
  // Linux has no system folder of that kind: the query reports no characters.
  return std::string();
}

std::int32_t lngClearColeccion(const rt::CollectionRef& p_col) {
  if (!p_col) return 0;
  const std::int32_t cuenta = p_col->Count();
  // Emptied in one step, which releases the items from the first to the
  // last: removing them one by one from the front would renumber every later
  // item each time, which grows with the square of the count. A fault is not
  // reported: the count noted is the result.
  rt::Trap("lngClearColeccion", rt::Trap::Box::Silent)([&] { p_col->Clear(); });
  return cuenta;
}

std::int32_t lngBorrarColeccion(rt::CollectionRef& p_col) {
  if (!p_col) return 0;
  const std::int32_t cuenta = lngClearColeccion(p_col);
  p_col.reset();
  return cuenta;
}

std::string strGetComputerName() {
  // The query's buffer holds the name and its terminating zero.
  const std::string nombre = rt::HostName();
  return nombre.substr(0, kTamComputerName - 1);
}

std::string strSustituirString(const std::string& p_strDonde, const std::string& p_strOrigen,
                               const std::string& p_strDestino, bool p_booCaseSensitive, std::int16_t p_intVeces) {
  if (p_strDonde.empty()) return std::string();
  if (p_strOrigen.empty() || p_intVeces == 0) return p_strDonde;

  const bool sinMayusculas = !p_booCaseSensitive;
  // With no bound on the count, a replacement that holds the search text
  // would be found again at the same place for ever: the search then goes on
  // after the inserted text.
  const bool saltarInsertado = p_intVeces < 0 && rt::InStr(1, p_strDestino, p_strOrigen, sinMayusculas) > 0;

  std::string texto = p_strDonde;
  std::int64_t veces = p_intVeces;
  std::int64_t posicion = 1;
  for (;;) {
    if (posicion > static_cast<std::int64_t>(texto.size()) + 1) break;
    const std::int64_t hallado = rt::InStr(posicion, texto, p_strOrigen, sinMayusculas);
    if (hallado == 0) break;
    if (hallado > kMaxInt16) rt::raise(rt::kOverflow);
    texto = texto.substr(0, static_cast<std::size_t>(hallado - 1)) + p_strDestino +
            texto.substr(static_cast<std::size_t>(hallado - 1) + p_strOrigen.size());
    // A next search that starts beyond the 16-bit positions faults only when
    // it finds an occurrence there.
    posicion = saltarInsertado ? hallado + static_cast<std::int64_t>(p_strDestino.size()) : hallado;
    --veces;
    if (veces < kMinInt16) rt::raise(rt::kOverflow);
    if (veces == 0) break;
  }
  return texto;
}

}  // namespace FuncionesBasicas
