// Checks that the host's parameter file is a well-formed INI file holding
// section [PARAMETROS]: every line is blank, a ";" comment, a "[section]"
// header or a "key=value" pair inside a section; [PARAMETROS] appears once
// and names each key once. A file the profile reader would read only in part,
// or read differently from what its author meant, is refused instead.
#pragma once

#include <string>

namespace wendrel {

// The empty text when the file is well formed; else a Spanish sentence that
// names the line and the fault. A file that cannot be read is reported too.
std::string ComprobarFicheroIni(const std::string& p_strRuta, const std::string& p_strSeccion);

}  // namespace wendrel
