// The library's general helpers for any client, as one object: every member
// forwards to the routine of the same name in FuncionesBasicas or
// WinApiGetWinHandle, whose header says what each one gives. A client may
// create its own General or use the shared one (General::instancia()); the
// object holds no state, so both behave alike.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Collection.h"
#include "runtime/Export.h"
#include "runtime/Object.h"
#include "runtime/Variant.h"

class QUARNEL_API General : public rt::Object {
 public:
  General() = default;

  // The instance shared by every caller of the process, made on first use.
  static std::shared_ptr<General> instancia();

  void Parar(std::int32_t p_lngMilliseconds) const;
  std::string strGetTempPath() const;
  rt::Variant strGetShortFileName(const std::string& p_strFileName) const;
  bool booStrVacio(const std::string& p_strString) const;
  std::string strAddBS(const std::string& p_strPath) const;
  std::string strAlinNumeroDer(const std::string& p_strNumero, std::int16_t p_intLong,
                               const std::string& p_strCarRelleno = "0") const;
  std::string strAlinNumeroIzq(const std::string& p_strNumero, std::int16_t p_intLong,
                               const std::string& p_strCarRelleno = "0") const;
  std::string strAlinCadenaIzq(const std::string& p_strCadena, std::int16_t p_longitud,
                               const std::string& p_strCarRelleno = " ") const;
  std::string strAlinCadenaCen(const std::string& p_strCadena, std::int16_t p_longitud,
                               const std::string& p_strCarRelleno = " ") const;
  std::string strAlinCadenaDer(const std::string& p_strCadena, std::int16_t p_longitud,
                               const std::string& p_strCarRelleno = " ") const;
  double dblMax(double p_dblNumero1, double p_dblNumero2) const;
  double dblMin(double p_dblNumero1, double p_dblNumero2) const;
  rt::Variant dblRound(double p_dblNumero, std::int16_t p_intDecimales = 0) const;
  bool booExisteFile(const std::string& p_strFile) const;
  std::int16_t INI_intLeerSeccion(const std::string& p_strFichero, const std::string& p_strSeccion,
                                  std::vector<std::string>& p_strEntradas) const;
  std::string INI_strLeerString(const std::string& p_strFichero, const std::string& p_strSeccion,
                                const std::string& p_strEntrada, const std::string& p_strDefecto) const;
  std::int16_t INI_intEscribirString(const std::string& p_strFichero, const std::string& p_strSeccion,
                                     const std::string& p_strEntrada, const std::string& p_strValor) const;
  std::int16_t intTrocear(const std::string& p_strLinea, const std::string& p_strSeparador,
                          std::vector<std::string>& p_strDestino) const;
  std::string strGetWindowsDirectory() const;
  std::string strGetSystemDirectory() const;
  std::int32_t lngBorrarColeccion(rt::CollectionRef& p_col) const;
  std::int32_t lngClearColeccion(const rt::CollectionRef& p_col) const;
  std::string strOemToAnsi(const std::string& p_strOEM) const;
  std::string strAnsiToOem(const std::string& p_strANSI) const;
  std::string strGetComputerName() const;
  // True when the process has a top-level window (never on Linux).
  bool booIsAppRunning(const std::int32_t& p_hInstanceShell) const;
  std::int32_t lngGetWinHandle(const std::int32_t& p_hInstanceShell) const;
  // Fault 6 (overflow) reaches the caller, as the routine gives it.
  std::string strSustituirString(const std::string& p_strDonde, const std::string& p_strOrigen,
                                 const std::string& p_strDestino, bool p_booCaseSensitive = true,
                                 std::int16_t p_intVeces = 1) const;
  // True when p_intInicio <= p_intValor <= p_intFinal.
  bool booBetween(const std::int16_t& p_intValor, const std::int16_t& p_intInicio,
                  const std::int16_t& p_intFinal) const;
};
