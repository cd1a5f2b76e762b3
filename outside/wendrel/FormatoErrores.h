// The error-file record and its layout file F_LOG.TXT.
//
// F_LOG.TXT names the fields of a record, one a line, in the order they are
// written:  CAMPO|DESCRIPCIÓN   with CAMPO one of NUMERO, CODIGO, TIPO,
// REFERENCIA and TEXTO, each exactly once.
//
// A record is one line ending in CR LF: the fields in that order, separated
// by "|". The last field runs to the end of the line, so it keeps any "|",
// ";" or quote it holds; with TEXTO last every message text arrives intact.
// A line end inside a field, and a "|" inside a field that is not the last,
// would break the record, so each of them is written as one blank.
#pragma once

#include <string>
#include <vector>

#include "runtime/Collection.h"

namespace wendrel {

enum class CampoError { Numero, Codigo, Tipo, Referencia, Texto };

// Keys of an error entry (the collection booAgregarError appends).
inline constexpr char kClaveNumero[] = "NUMERO";
inline constexpr char kClaveCodigo[] = "CODIGO";
inline constexpr char kClaveTipo[] = "TIPO";
inline constexpr char kClaveReferencia[] = "REFERENCIA";
inline constexpr char kClaveTexto[] = "TEXTO";

// Reads F_LOG.TXT; a bad line or a missing field is rejected with a fault
// naming the file (and the line).
std::vector<CampoError> LeerFormatoErrores(const std::string& p_strRuta);

// The record of one entry, without its line end. Faults when the entry lacks
// one of the keys above.
std::string ComponerRegistro(const std::vector<CampoError>& p_formato, const rt::Collection& p_entrada);

}  // namespace wendrel
