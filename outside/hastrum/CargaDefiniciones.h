// Reading of the two definition files of the object manager.
//
// Both are Windows-1252 text, one record a line, fields separated by "|",
// blanks around a field ignored; blank lines and lines whose first non-blank
// character is ";" are comments.
//
//   object file:    OBJETO | DESCRIPCION
//   property file:  OBJETO | PROPIEDAD | TIPO | DECIMALES | FORMATO |
//                   OBLIGATORIO | NEGATIVOS | PARTIDA | CODIGO | LONGITUD |
//                   DESCRIPCION [ | IDIOMA=DESCRIPCION ... ]
#pragma once

#include <string>

#include "outside/hastrum/Definiciones.h"

namespace hastrum {

// Reads and checks both files. True with `resultado` filled; false with
// `error` holding one text that names the file, the line and what is wrong
// ("<file>, línea <n>: <reason>."). Never raises.
bool CargarDefiniciones(const std::string& ficheroObjetos, const std::string& ficheroPropiedades,
                        Definiciones& resultado, std::string& error);

}  // namespace hastrum
