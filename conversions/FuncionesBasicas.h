// Platform helpers: reading one INI value and converting text between the
// OEM code page (850) and the ANSI code page (Windows-1252). They show
// nothing: a fault gives an empty text (INI) or the input unchanged.
// Depends on the runtime only, so that other libraries can compile it in.
#pragma once

#include <string>

namespace FuncionesBasicas {

// The value of `clave` in section `seccion` of the INI file `fichero`, or
// `valorPorDefecto` when the file, the section or the key is missing. Values
// are cut to 254 characters.
std::string INI_strLeerString(const std::string& fichero, const std::string& seccion, const std::string& clave,
                              const std::string& valorPorDefecto);
// The text converted byte for byte from the OEM to the ANSI code page; the
// length never changes.
std::string strOemToAnsi(const std::string& texto);
// The text converted byte for byte from the ANSI to the OEM code page; the
// length never changes.
std::string strAnsiToOem(const std::string& texto);

}  // namespace FuncionesBasicas
