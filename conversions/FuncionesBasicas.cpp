/*
 * Wraps three runtime services, INI reading and the two code-page conversions, each in a silent
 * trap, so that a fault turns into a fallback value instead of reaching the caller.
 */
#include "conversions/FuncionesBasicas.h"

#include "runtime/CodePage.h"
#include "runtime/Ini.h"
#include "runtime/Trap.h"

namespace FuncionesBasicas {

namespace {
// The buffer the INI service writes into, terminator included.
constexpr std::size_t kIniBuffer = 255;
}  // namespace

std::string INI_strLeerString(const std::string& fichero, const std::string& seccion, const std::string& clave,
                              const std::string& valorPorDefecto) {
  rt::Trap trap("INI_strLeerString", rt::Trap::Box::Silent);
  // The fallback is an empty text, not valorPorDefecto, so after a fault the caller does not get
  // its default.
  return trap.value<std::string>(
      [&] { return rt::IniReadString(fichero, seccion, clave, valorPorDefecto, kIniBuffer); }, std::string());
}

std::string strOemToAnsi(const std::string& texto) {
  rt::Trap trap("strOemToAnsi", rt::Trap::Box::Silent);
  return trap.value<std::string>([&] { return rt::OemToAnsi(texto); }, texto);
}

std::string strAnsiToOem(const std::string& texto) {
  rt::Trap trap("strAnsiToOem", rt::Trap::Box::Silent);
  return trap.value<std::string>([&] { return rt::AnsiToOem(texto); }, texto);
}

}  // namespace FuncionesBasicas
