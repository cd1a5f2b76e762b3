/*
 * Turns one definition line into a DefinicionParametro and judges values against it.
 * LeerDefinicion checks the five fields from left to right and rejects the line at the first bad
 * one, so ComprobarValor can rely on a non-empty list or an ordered range. ComprobarValor answers
 * with a text instead of a fault: empty when the value is acceptable, else a Spanish sentence
 * opening with the key, description and value. Both read whole numbers through LeerEntero, so
 * limits and values obey the same syntax.
 */
#include "outside/wendrel/DefinicionParametro.h"

#include "runtime/CodePage.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"

namespace wendrel {

namespace {

// Only unaccented ASCII letters, digits and "_" pass, and an empty name fails. The ranges are
// spelled out, so the result does not depend on the locale.
bool EsNombreClave(const std::string& s) {
  if (s.empty()) return false;
  for (const char c : s) {
    const bool valido = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!valido) return false;
  }
  return true;
}

// A whole number: an optional "-" and at most 18 digits.
bool LeerEntero(const std::string& s, std::int64_t& n) {
  std::size_t i = 0;
  bool negativo = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    negativo = s[0] == '-';
    i = 1;
  }
  const std::string cifras = s.substr(i);
  // Eighteen digits reach at most 999999999999999999, which fits in 64 bits, so the loop below
  // cannot overflow. A sign without digits is refused, and on failure n keeps its former value.
  if (cifras.empty() || cifras.size() > 18 || !rt::AllDigits(cifras)) return false;
  n = 0;
  for (const char c : cifras) n = n * 10 + (c - '0');
  if (negativo) n = -n;
  return true;
}

std::string Unir(const std::vector<std::string>& valores) {
  std::string texto;
  for (const std::string& v : valores) texto += (texto.empty() ? "" : ", ") + v;
  return texto;
}

std::string Intervalo(const DefinicionParametro& d) {
  return "indique un número entero entre " + std::to_string(d.minimo) + " y " + std::to_string(d.maximo);
}

// A path, like every text of the parameter file, is Windows-1252; the run
// hands it to the system in UTF-8. A path with a byte Windows-1252 leaves
// undefined, or one written in UTF-8 (a file saved in that encoding by
// mistake), would name a file other than the one the host means.
std::string ComprobarCodificacion(const std::string& cita, const std::string& valor) {
  // The UTF-8 test comes first because such text can also hold undefined bytes: "Á" in UTF-8 is C3
  // 81, and 81 is undefined in Windows-1252. The other order would name a single byte instead of
  // the wrong encoding.
  if (rt::LooksLikeUtf8(valor)) {
    return cita +
           ", escrito en UTF-8: el fichero de parámetros debe estar escrito en Windows-1252; guárdelo de nuevo "
           "en esa codificación.";
  }
  static const char kHex[] = "0123456789ABCDEF";
  const std::size_t indefinido = rt::FindUndefinedAnsiByte(valor);
  if (indefinido != std::string::npos) {
    // The cast keeps the table index non-negative where char is signed. For byte 0x81 the two
    // halves select "8" and "1".
    const auto byte = static_cast<unsigned char>(valor[indefinido]);
    return cita + ", que lleva el byte 0x" + kHex[byte >> 4] + kHex[byte & 0x0F] +
           ", que Windows-1252 no define: el fichero de parámetros debe estar escrito en Windows-1252.";
  }
  return std::string();
}

}  // namespace

DefinicionParametro LeerDefinicion(const std::string& p_strRuta, const rt::InstallationRecord& p_registro) {
  const std::vector<std::string> campos = rt::Split(p_registro.text, '|', 5);
  // The code after each call counts on it not returning: the fields are indexed below without a
  // further size check.
  auto rechazar = [&](const std::string& motivo) { rt::RejectInstallationLine(p_strRuta, p_registro.line, motivo); };
  if (campos.size() != 5) {
    rechazar("se esperan cinco campos separados por \"|\" (CLAVE|OBLIGATORIO|TIPO|VALORES|DESCRIPCIÓN)");
  }

  DefinicionParametro d;
  d.clave = rt::UCase(rt::Trim(campos[0]));
  if (!EsNombreClave(d.clave)) rechazar("la clave \"" + campos[0] + "\" no es un nombre de clave válido");

  const std::string obligatorio = rt::UCase(rt::Trim(campos[1]));
  if (obligatorio == "S") {
    d.obligatorio = DefinicionParametro::Obligatorio::Si;
  } else if (obligatorio == "N") {
    d.obligatorio = DefinicionParametro::Obligatorio::No;
  } else if (obligatorio.rfind("SI_VACIO:", 0) == 0) {
    d.obligatorio = DefinicionParametro::Obligatorio::SiVacio;
    // The prefix "SI_VACIO:" is nine characters long. The text was upper-cased above, so the key
    // found here has the same form as clave and the two can be compared directly.
    d.claveCondicion = rt::Trim(obligatorio.substr(9));
    if (!EsNombreClave(d.claveCondicion)) {
      rechazar("SI_VACIO debe ir seguido del nombre de otro parámetro");
    }
  } else {
    rechazar("OBLIGATORIO vale \"" + campos[1] + "\"; debe ser S, N o SI_VACIO:<clave>");
  }

  const std::string tipo = rt::UCase(rt::Trim(campos[2]));
  const std::string valores = rt::Trim(campos[3]);
  if (tipo == "TEXTO") {
    d.tipo = DefinicionParametro::Tipo::Texto;
  } else if (tipo == "NOMBRE") {
    d.tipo = DefinicionParametro::Tipo::Nombre;
  } else if (tipo == "FICHERO") {
    d.tipo = DefinicionParametro::Tipo::Fichero;
  } else if (tipo == "FICHERO_SALIDA") {
    d.tipo = DefinicionParametro::Tipo::FicheroSalida;
  } else if (tipo == "LISTA") {
    d.tipo = DefinicionParametro::Tipo::Lista;
    std::size_t inicio = 0;
    // The "<=" gives the text after a final comma its own turn: "A," yields "A" and then an empty
    // value, which is rejected. An empty VALORES is rejected the same way, while "A,B" ends once
    // inicio reaches 4.
    while (inicio <= valores.size()) {
      std::size_t coma = valores.find(',', inicio);
      if (coma == std::string::npos) coma = valores.size();
      const std::string valor = rt::Trim(valores.substr(inicio, coma - inicio));
      if (valor.empty()) rechazar("la lista de valores admitidos tiene un valor vacío");
      d.valores.push_back(valor);
      inicio = coma + 1;
    }
  } else if (tipo == "ENTERO") {
    d.tipo = DefinicionParametro::Tipo::Entero;
    const std::size_t puntos = valores.find("..");
    // For "1..10" the dots are found at 1, giving minimo 1 and maximo 10. The order of the
    // conditions matters: the position is tested before it is used, and the limits are compared
    // only after both have been read. Equal limits are allowed.
    if (puntos == std::string::npos || !LeerEntero(rt::Trim(valores.substr(0, puntos)), d.minimo) ||
        !LeerEntero(rt::Trim(valores.substr(puntos + 2)), d.maximo) || d.minimo > d.maximo) {
      rechazar("el intervalo \"" + campos[3] + "\" no tiene la forma mínimo..máximo");
    }
  } else {
    rechazar("TIPO vale \"" + campos[2] + "\"; debe ser TEXTO, NOMBRE, FICHERO, FICHERO_SALIDA, LISTA o ENTERO");
  }
  // Refusing VALORES here keeps a list or range written under the wrong type from being silently
  // ignored.
  if (d.tipo != DefinicionParametro::Tipo::Lista && d.tipo != DefinicionParametro::Tipo::Entero && !valores.empty()) {
    rechazar("el tipo " + tipo + " no admite VALORES");
  }

  d.descripcion = rt::Trim(campos[4]);
  if (d.descripcion.empty()) rechazar("falta la descripción del parámetro");
  return d;
}

std::string ComprobarValor(const DefinicionParametro& p_def, const std::string& p_strValor) {
  const std::string cita = "El parámetro " + p_def.clave + " (" + p_def.descripcion + ") vale \"" + p_strValor + "\"";
  // Only the two path types need the encoding test, and it must precede the folder lookups below,
  // which hand the path to the system.
  if (p_def.tipo == DefinicionParametro::Tipo::Fichero || p_def.tipo == DefinicionParametro::Tipo::FicheroSalida) {
    if (const std::string falta = ComprobarCodificacion(cita, p_strValor); !falta.empty()) return falta;
  }
  switch (p_def.tipo) {
    case DefinicionParametro::Tipo::Texto: return std::string();
    case DefinicionParametro::Tipo::Nombre: {
      const std::string nombre = rt::Trim(p_strValor);
      // The trimmed copy serves only this comparison, so " .. " is refused too; the loop below
      // examines the value as given.
      if (nombre == "." || nombre == "..") return cita + ", que no es un nombre válido.";
      for (const char c : p_strValor) {
        if (c == '/' || c == '\\') {
          return cita + ", que no puede llevar los caracteres \"/\" ni \"\\\": indique solo un nombre.";
        }
        // Without the cast, accented letters would be negative where char is signed and would be
        // taken for control characters.
        if (static_cast<unsigned char>(c) < 0x20) return cita + ", que lleva caracteres de control.";
      }
      return std::string();
    }
    case DefinicionParametro::Tipo::Fichero:
      // A file that does not exist passes this check; only a folder is refused.
      if (rt::DirectoryExists(p_strValor)) return cita + ", que es una carpeta: indique un fichero.";
      return std::string();
    case DefinicionParametro::Tipo::FicheroSalida: {
      if (rt::DirectoryExists(p_strValor)) return cita + ", que es una carpeta: indique un fichero.";
      const std::string carpeta = rt::ParentFolder(p_strValor);
      // An empty carpeta means there is no folder to look up, so that value is accepted.
      if (!carpeta.empty() && !rt::DirectoryExists(carpeta)) {
        return cita + ", pero la carpeta \"" + carpeta + "\" no existe: créela o indique otra.";
      }
      return std::string();
    }
    case DefinicionParametro::Tipo::Lista:
      for (const std::string& v : p_def.valores) {
        if (rt::EqualsNoCase(v, p_strValor)) return std::string();
      }
      return cita + ", que no es válido: los valores admitidos son " + Unir(p_def.valores) + ".";
    case DefinicionParametro::Tipo::Entero: {
      std::int64_t n = 0;
      // A value with surrounding blanks fails here, since LeerEntero does not trim; the limits
      // were trimmed when the definition was read.
      if (!LeerEntero(p_strValor, n)) return cita + ", que no es un número entero: " + Intervalo(p_def) + ".";
      if (n < p_def.minimo || n > p_def.maximo) {
        return cita + ", fuera del intervalo admitido: " + Intervalo(p_def) + ".";
      }
      return std::string();
    }
  }
  return std::string();
}

}  // namespace wendrel
