#include "validation/General.h"

#include "validation/FuncionesBasicas.h"
#include "validation/WinApiGetWinHandle.h"

namespace fb = FuncionesBasicas;

std::shared_ptr<General> General::instancia() {
  static const std::shared_ptr<General> compartida = std::make_shared<General>();
  return compartida;
}

void General::Parar(std::int32_t p_lngMilliseconds) const { fb::Parar(p_lngMilliseconds); }

std::string General::strGetTempPath() const { return fb::strGetTempPath(); }

rt::Variant General::strGetShortFileName(const std::string& p_strFileName) const {
  return fb::strGetShortFileName(p_strFileName);
}

bool General::booStrVacio(const std::string& p_strString) const { return fb::booStrVacio(p_strString); }

std::string General::strAddBS(const std::string& p_strPath) const { return fb::strAddBS(p_strPath); }

std::string General::strAlinNumeroDer(const std::string& p_strNumero, std::int16_t p_intLong,
                                      const std::string& p_strCarRelleno) const {
  return fb::strAlinNumeroDer(p_strNumero, p_intLong, p_strCarRelleno);
}

std::string General::strAlinNumeroIzq(const std::string& p_strNumero, std::int16_t p_intLong,
                                      const std::string& p_strCarRelleno) const {
  return fb::strAlinNumeroIzq(p_strNumero, p_intLong, p_strCarRelleno);
}

std::string General::strAlinCadenaIzq(const std::string& p_strCadena, std::int16_t p_longitud,
                                      const std::string& p_strCarRelleno) const {
  return fb::strAlinCadenaIzq(p_strCadena, p_longitud, p_strCarRelleno);
}

std::string General::strAlinCadenaCen(const std::string& p_strCadena, std::int16_t p_longitud,
                                      const std::string& p_strCarRelleno) const {
  return fb::strAlinCadenaCen(p_strCadena, p_longitud, p_strCarRelleno);
}

std::string General::strAlinCadenaDer(const std::string& p_strCadena, std::int16_t p_longitud,
                                      const std::string& p_strCarRelleno) const {
  return fb::strAlinCadenaDer(p_strCadena, p_longitud, p_strCarRelleno);
}

double General::dblMax(double p_dblNumero1, double p_dblNumero2) const {
  return fb::dblMax(p_dblNumero1, p_dblNumero2);
}

double General::dblMin(double p_dblNumero1, double p_dblNumero2) const {
  return fb::dblMin(p_dblNumero1, p_dblNumero2);
}

rt::Variant General::dblRound(double p_dblNumero, std::int16_t p_intDecimales) const {
  return fb::dblRound(p_dblNumero, p_intDecimales);
}

bool General::booExisteFile(const std::string& p_strFile) const { return fb::booExisteFile(p_strFile); }

std::int16_t General::INI_intLeerSeccion(const std::string& p_strFichero, const std::string& p_strSeccion,
                                         std::vector<std::string>& p_strEntradas) const {
  return fb::INI_intLeerSeccion(p_strFichero, p_strSeccion, p_strEntradas);
}

std::string General::INI_strLeerString(const std::string& p_strFichero, const std::string& p_strSeccion,
                                       const std::string& p_strEntrada, const std::string& p_strDefecto) const {
  return fb::INI_strLeerString(p_strFichero, p_strSeccion, p_strEntrada, p_strDefecto);
}

std::int16_t General::INI_intEscribirString(const std::string& p_strFichero, const std::string& p_strSeccion,
                                            const std::string& p_strEntrada, const std::string& p_strValor) const {
  return fb::INI_intEscribirString(p_strFichero, p_strSeccion, p_strEntrada, p_strValor);
}

std::int16_t General::intTrocear(const std::string& p_strLinea, const std::string& p_strSeparador,
                                 std::vector<std::string>& p_strDestino) const {
  return fb::intTrocear(p_strLinea, p_strSeparador, p_strDestino);
}

std::string General::strGetWindowsDirectory() const { return fb::strGetWindowsDirectory(); }

std::string General::strGetSystemDirectory() const { return fb::strGetSystemDirectory(); }

std::int32_t General::lngBorrarColeccion(rt::CollectionRef& p_col) const { return fb::lngBorrarColeccion(p_col); }

std::int32_t General::lngClearColeccion(const rt::CollectionRef& p_col) const { return fb::lngClearColeccion(p_col); }

std::string General::strOemToAnsi(const std::string& p_strOEM) const { return fb::strOemToAnsi(p_strOEM); }

std::string General::strAnsiToOem(const std::string& p_strANSI) const { return fb::strAnsiToOem(p_strANSI); }

std::string General::strGetComputerName() const { return fb::strGetComputerName(); }

bool General::booIsAppRunning(const std::int32_t& p_hInstanceShell) const {
  return WinApiGetWinHandle::lngGetWinHandle(p_hInstanceShell) != 0;
}

std::int32_t General::lngGetWinHandle(const std::int32_t& p_hInstanceShell) const {
  return WinApiGetWinHandle::lngGetWinHandle(p_hInstanceShell);
}

std::string General::strSustituirString(const std::string& p_strDonde, const std::string& p_strOrigen,
                                        const std::string& p_strDestino, bool p_booCaseSensitive,
                                        std::int16_t p_intVeces) const {
  return fb::strSustituirString(p_strDonde, p_strOrigen, p_strDestino, p_booCaseSensitive, p_intVeces);
}

bool General::booBetween(const std::int16_t& p_intValor, const std::int16_t& p_intInicio,
                         const std::int16_t& p_intFinal) const {
  return p_intValor >= p_intInicio && p_intValor <= p_intFinal;
}
