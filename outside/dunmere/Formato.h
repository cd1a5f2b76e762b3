// The record layouts of one fixed-width text file, as a layout file describes
// them, and the reader of that layout file.
//
// A layout file is plain Windows-1252 text, one definition a line, columns
// separated by "|" (blanks around a column do not count). Blank lines and
// lines whose first non-blank character is ";" are comments.
//
//   CLAVE|name|position|length
//       Where every line of the file carries its record type. At most once.
//   REG|name|length|description
//       A record: its name (the record type its lines carry) and its length.
//   CAM|name|position|length|kind|required|values|object|property|description
//       A field of the record above it, in layout order: positions ascend and
//       fields do not overlap. kind: A text, N digits, S digits with an
//       optional leading "-", B flag (S, X, N or blank). required: S when a
//       blank field is a fault, N or empty otherwise. values: the values the
//       field admits, separated by ","; empty admits any. object and property:
//       where the field's value goes (or comes from); both or neither.
#pragma once

#include <string>
#include <vector>

#include "runtime/InstallationFile.h"

namespace dunmere {

enum class Clase { Alfanumerico, Numerico, Importe, Indicador };

struct Campo {
  std::string nombre;
  int posicion = 0;  // 1-based
  int longitud = 0;
  Clase clase = Clase::Alfanumerico;
  bool obligatorio = false;
  std::vector<std::string> valores;  // admitted values, trimmed; "" admits a blank field
  std::string objeto;
  std::string propiedad;
  std::string descripcion;

  int fin() const { return posicion + longitud - 1; }
};

struct Registro {
  std::string nombre;
  int longitud = 0;
  std::string descripcion;
  std::vector<Campo> campos;

  // The field of that name (letter case does not count), nullptr when none.
  const Campo* campo(const std::string& nombreCampo) const;
};

struct Clave {
  std::string nombre;
  int posicion = 0;
  int longitud = 0;
};

class Formato {
 public:
  bool tieneClave() const { return !clave_.nombre.empty(); }
  const Clave& clave() const { return clave_; }
  const std::vector<Registro>& registros() const { return registros_; }
  // The record of that name (exact text), nullptr when none.
  const Registro* registro(const std::string& nombre) const;
  // The record type a line carries: its key field with the trailing blanks
  // removed ("" when the layout has no key or the line does not reach it).
  std::string tipoRegistro(const std::string& linea) const;

 private:
  friend class LectorFormato;
  Clave clave_;
  std::vector<Registro> registros_;
};

// What went wrong in a layout file: the 1-based line (0 for the file as a
// whole) and a Spanish text.
struct ErrorFormato {
  int linea = 0;
  std::string texto;
};

// Reads the record lines of a layout file. On success fills `formato` and returns
// true; otherwise leaves `formato` alone, describes the first bad line in
// `error` and returns false.
bool LeerFormato(const std::vector<rt::InstallationRecord>& registros, Formato& formato, ErrorFormato& error);

// The text of a field in a line: the characters at its position, as many as
// the line holds, with the trailing blanks removed.
std::string TextoCampo(const std::string& linea, int posicion, int longitud);

}  // namespace dunmere
