// The definition of one run parameter (one line of PAR_ENTRADA.TXT) and the
// check of a value against it.
//
// Line form:  CLAVE|OBLIGATORIO|TIPO|VALORES|DESCRIPCIÓN
//   OBLIGATORIO  S (always), N (never) or SI_VACIO:<key> (when that other
//                parameter is empty or blank)
//   TIPO         TEXTO          any text
//                NOMBRE         a name that is also used as a folder name:
//                               no "/" or "\", not "." or "..", no control
//                               characters
//                FICHERO        a file the program reads; must not be a folder
//                FICHERO_SALIDA a file the program writes; must not be a
//                               folder and its folder must exist
//                LISTA          one of VALORES ("," between them), compared
//                               without regard to letter case
//                ENTERO         a whole number in the range VALORES "min..max"
//   DESCRIPCIÓN  what the parameter is, named in the validation texts
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/InstallationFile.h"

namespace wendrel {

struct DefinicionParametro {
  enum class Obligatorio { Si, No, SiVacio };
  enum class Tipo { Texto, Nombre, Fichero, FicheroSalida, Lista, Entero };

  std::string clave;
  Obligatorio obligatorio = Obligatorio::No;
  std::string claveCondicion;  // the other parameter of SI_VACIO
  Tipo tipo = Tipo::Texto;
  std::vector<std::string> valores;  // LISTA
  std::int64_t minimo = 0;           // ENTERO
  std::int64_t maximo = 0;
  std::string descripcion;
};

// Reads one definition line; a line that is not valid is rejected with a
// fault naming the file and the line.
DefinicionParametro LeerDefinicion(const std::string& p_strRuta, const rt::InstallationRecord& p_registro);

// Checks a value that is given (not blank). The empty text when it is
// acceptable, else a sentence naming the key and what is wrong with it.
std::string ComprobarValor(const DefinicionParametro& p_def, const std::string& p_strValor);

}  // namespace wendrel
