/*
 * Builds a Formato from the lines of a layout file and answers lookups on it. LectorFormato sends
 * each line by its first column to clave, registro or campo, which fill a private nuevo_. Those
 * steps return false on a bad line, which ends the reading with the text kept in error_. Only
 * after the last line is nuevo_ moved to the caller, so a failed reading leaves the caller's
 * layout as it was. Order matters, because each definition is checked against those already
 * stored.
 */
#include "outside/dunmere/Formato.h"

#include <cstddef>
#include <set>
#include <string_view>

#include "runtime/Text.h"

namespace dunmere {

namespace {

std::vector<std::string> Columnas(const std::string& linea) {
  std::vector<std::string> columnas = rt::Split(linea, '|');
  for (std::string& columna : columnas) columna = rt::TrimBlanks(columna);
  return columnas;
}

bool NombreValido(const std::string& nombre) {
  if (nombre.empty()) return false;
  for (char c : nombre) {
    auto u = static_cast<unsigned char>(c);
    // The lower test covers both the space and the control characters; letters above 0x7F are
    // accepted.
    if (u <= ' ' || u == 0x7F || c == ',' || c == ';') return false;
  }
  return true;
}

constexpr int kMaximo = 99999;  // widest position or length a layout may give

}  // namespace

// The pointer leads into campos, so it is valid only while that vector is neither changed nor
// destroyed.
const Campo* Registro::campo(const std::string& nombreCampo) const {
  for (const Campo& c : campos) {
    if (rt::EqualsNoCase(c.nombre, nombreCampo)) return &c;
  }
  return nullptr;
}

const Registro* Formato::registro(const std::string& nombre) const {
  for (const Registro& r : registros_) {
    if (r.nombre == nombre) return &r;
  }
  return nullptr;
}

std::string Formato::tipoRegistro(const std::string& linea) const {
  if (!tieneClave()) return std::string();
  return TextoCampo(linea, clave_.posicion, clave_.longitud);
}

std::string TextoCampo(const std::string& linea, int posicion, int longitud) {
  if (posicion < 1 || longitud < 1) return std::string();
  auto inicio = static_cast<std::size_t>(posicion - 1);
  // substr throws when it starts beyond the end, hence this test; a length that runs over is just
  // cut. Position 4 with length 5 in "ABCDEF" gives "DEF".
  if (inicio >= linea.size()) return std::string();
  return rt::RTrim(std::string_view(linea).substr(inicio, static_cast<std::size_t>(longitud)));
}

// Reads a layout file line by line; the first bad line stops it.
class LectorFormato {
 public:
  bool leer(const std::vector<rt::InstallationRecord>& registros, Formato& formato, ErrorFormato& error) {
    for (const rt::InstallationRecord& registro : registros) {
      numero_ = registro.line;
      if (!linea(registro.text)) {
        error = error_;
        return false;
      }
    }
    // A record is normally closed by the next REG line; the last one has none, so it is checked
    // here.
    if (!cerrarRegistro()) {
      error = error_;
      return false;
    }
    if (nuevo_.registros_.empty()) {
      error = ErrorFormato{0, "el fichero no define ningún registro"};
      return false;
    }
    // The move empties nuevo_, so a reader serves for one layout only.
    formato = std::move(nuevo_);
    return true;
  }

 private:
  // Always returns false, so that a check can record its fault and leave in one statement.
  bool fallo(std::string texto) {
    error_ = ErrorFormato{numero_, std::move(texto)};
    return false;
  }

  bool linea(const std::string& texto) {
    std::vector<std::string> c = Columnas(rt::TrimBlanks(texto));
    const std::string& tipo = c[0];
    if (tipo == "CLAVE") return clave(c);
    if (tipo == "REG") return registro(c);
    if (tipo == "CAM") return campo(c);
    return fallo("tipo de línea desconocido '" + tipo + "' (se admite CLAVE, REG o CAM)");
  }

  bool columnas(const std::vector<std::string>& c, std::size_t esperadas) {
    if (c.size() == esperadas) return true;
    return fallo("la línea " + c[0] + " tiene " + rt::Str(static_cast<std::int64_t>(c.size())) +
                 " columnas y debe tener " + rt::Str(static_cast<std::int64_t>(esperadas)));
  }

  bool numero(const std::string& texto, const char* que, int& valor) {
    // The tests run left to right: the text must be digits, and at most five of them, before stoi
    // sees it, so stoi cannot overflow. "00012" is accepted as 12, "0" is refused.
    if (!rt::AllDigits(texto) || texto.size() > 5 || std::stoi(texto) < 1 || std::stoi(texto) > kMaximo) {
      return fallo(std::string("la ") + que + " '" + texto + "' no es un número entre 1 y " + rt::Str(kMaximo));
    }
    valor = std::stoi(texto);
    return true;
  }

  bool nombre(const std::string& texto, const char* que) {
    if (NombreValido(texto)) return true;
    return fallo(std::string("el nombre de ") + que + " '" + texto +
                 "' está vacío o tiene blancos, comas o caracteres de control");
  }

  bool clave(const std::vector<std::string>& c) {
    if (!columnas(c, 4)) return false;
    if (nuevo_.tieneClave()) return fallo("el tipo de registro (CLAVE) ya está definido");
    // abierto_ is true from the first REG on whenever a line is handled. A later key would leave
    // the records before it unchecked against its position and length.
    if (abierto_) return fallo("CLAVE debe ir antes del primer registro");
    Clave k;
    if (!nombre(c[1], "la clave")) return false;
    k.nombre = c[1];
    if (!numero(c[2], "posición", k.posicion) || !numero(c[3], "longitud", k.longitud)) {
      return false;
    }
    nuevo_.clave_ = k;
    return true;
  }

  bool registro(const std::vector<std::string>& c) {
    // Closes the previous record before looking at the new one, so a record without fields is
    // reported ahead of any fault in this line.
    if (!cerrarRegistro()) return false;
    if (!columnas(c, 4)) return false;
    Registro r;
    if (!nombre(c[1], "registro")) return false;
    r.nombre = c[1];
    if (!numero(c[2], "longitud", r.longitud)) return false;
    r.descripcion = c[3];
    if (nuevo_.registro(r.nombre) != nullptr) {
      return fallo("el registro " + r.nombre + " ya está definido");
    }
    if (nuevo_.tieneClave()) {
      const Clave& k = nuevo_.clave_;
      // Record names have no blanks and must fill the key exactly, so a line whose key is shorter
      // or padded matches no record.
      if (static_cast<int>(r.nombre.size()) != k.longitud) {
        return fallo("el nombre del registro " + r.nombre + " debe tener " + rt::Str(k.longitud) +
                     " caracteres, como el campo " + k.nombre);
      }
      // The whole key must lie inside the record: position 3 with length 2 needs a record of at
      // least 4.
      if (k.posicion + k.longitud - 1 > r.longitud) {
        return fallo("el registro " + r.nombre + " es más corto que el campo " + k.nombre);
      }
    }
    nuevo_.registros_.push_back(std::move(r));
    abierto_ = true;
    // Kept because numero_ will have moved on by the time a record without fields is noticed.
    lineaRegistro_ = numero_;
    return true;
  }

  bool cerrarRegistro() {
    if (!abierto_) return true;
    abierto_ = false;
    if (nuevo_.registros_.back().campos.empty()) {
      error_ = ErrorFormato{lineaRegistro_, "el registro " + nuevo_.registros_.back().nombre + " no tiene campos"};
      return false;
    }
    return true;
  }

  bool campo(const std::vector<std::string>& c) {
    if (!abierto_) return fallo("campo fuera de registro: falta la línea REG antes de CAM");
    if (!columnas(c, 10)) return false;
    Registro& r = nuevo_.registros_.back();
    Campo f;
    if (!nombre(c[1], "campo")) return false;
    f.nombre = c[1];
    // Letter case does not count here, so "Total" and "TOTAL" clash within a record, whereas
    // record names are compared exactly.
    if (r.campo(f.nombre) != nullptr) {
      return fallo("el campo " + f.nombre + " ya está definido en el registro " + r.nombre);
    }
    if (!numero(c[2], "posición", f.posicion) || !numero(c[3], "longitud", f.longitud)) {
      return false;
    }
    if (c[4] == "A") {
      f.clase = Clase::Alfanumerico;
    } else if (c[4] == "N") {
      f.clase = Clase::Numerico;
    } else if (c[4] == "S") {
      f.clase = Clase::Importe;
    } else if (c[4] == "B") {
      f.clase = Clase::Indicador;
    } else {
      return fallo("la clase '" + c[4] + "' del campo " + f.nombre + " no es válida (se admite A, N, S o B)");
    }
    if (c[5] == "S") {
      f.obligatorio = true;
    } else if (c[5] != "N" && !c[5].empty()) {
      return fallo("la marca de obligatorio '" + c[5] + "' del campo " + f.nombre +
                   " no es válida (se admite S, N o vacío)");
    }
    // An empty column must skip the loop, which would otherwise store one "" and admit nothing but
    // blanks. Within a list an empty piece is meant to be stored: "S,,N" gives "S", "" and "N",
    // and the "" admits a blank field.
    if (!c[6].empty()) {
      std::size_t inicio = 0;
      while (true) {
        std::size_t coma = c[6].find(',', inicio);
        std::string valor = rt::Trim(
            std::string_view(c[6]).substr(inicio, coma == std::string::npos ? std::string::npos : coma - inicio));
        // A value longer than the field could never match its text.
        if (static_cast<int>(valor.size()) > f.longitud) {
          return fallo("el valor admitido '" + valor + "' del campo " + f.nombre + " es más largo que el campo");
        }
        f.valores.push_back(valor);
        if (coma == std::string::npos) break;
        inicio = coma + 1;
      }
    }
    f.objeto = c[7];
    f.propiedad = c[8];
    // True when just one of the two is empty.
    if (f.objeto.empty() != f.propiedad.empty()) {
      return fallo("el campo " + f.nombre + " debe dar objeto y propiedad, o ninguno de los dos");
    }
    f.descripcion = c[9];
    // The end is inclusive: position 8 with length 3 ends at 10 and fits a record of 10, not one
    // of 9.
    if (f.fin() > r.longitud) {
      return fallo("el campo " + f.nombre + " acaba en la posición " + rt::Str(f.fin()) +
                   ", más allá de la longitud del registro " + r.nombre + " (" + rt::Str(r.longitud) + ")");
    }
    // Comparing with the last field is enough, since the stored ones already ascend without
    // overlapping. After a field ending at 8 the next may start at 9 or later; gaps are allowed.
    if (!r.campos.empty() && f.posicion <= r.campos.back().fin()) {
      return fallo("el campo " + f.nombre + " empieza en la posición " + rt::Str(f.posicion) +
                   " y se solapa con el campo " + r.campos.back().nombre + " (los campos van en orden de posición)");
    }
    r.campos.push_back(std::move(f));
    return true;
  }

  Formato nuevo_;
  ErrorFormato error_;
  int numero_ = 0;
  bool abierto_ = false;
  int lineaRegistro_ = 0;
};

bool LeerFormato(const std::vector<rt::InstallationRecord>& registros, Formato& formato, ErrorFormato& error) {
  LectorFormato lector;
  return lector.leer(registros, formato, error);
}

}  // namespace dunmere
