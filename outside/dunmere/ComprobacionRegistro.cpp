/*
 * Checks a fixed-width line against its layout and words the faults in Spanish. ComprobarLinea
 * finds the record through the line's key and hands its fields one by one to ComprobarCampo. That
 * one tests presence, blankness, kind and admitted values in this order and returns at the first
 * fault, so a field gives at most one text while a line can give several. No state is kept between
 * calls.
 */
#include "outside/dunmere/ComprobacionRegistro.h"

#include <cstddef>
#include <string_view>

#include "runtime/Text.h"

namespace dunmere {

namespace {

bool EsControl(char c) {
  // Where char is signed, an accented letter such as 0xF1 would be negative and pass for a control
  // character without this cast.
  auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

bool SoloDigitos(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (!EsDigito(c)) return false;
  }
  return true;
}

// True for empty text too; only spaces count, so a tab is not blank.
bool EnBlanco(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// A value as the fault texts show it: between quotes, control characters
// shown as "?" so that the text stays printable.
std::string Citado(std::string_view s) {
  std::string texto = "'";
  for (char c : s) texto += EsControl(c) ? '?' : c;
  return texto + "'";
}

std::string Encabezado(const Registro& registro, const Campo& campo) {
  return "Registro " + registro.nombre + ", campo " + campo.nombre + " (posición " + rt::Str(campo.posicion) +
         ", longitud " + rt::Str(campo.longitud) + "): ";
}

std::string ListaAdmitidos(const std::vector<std::string>& valores) {
  std::string lista;
  for (const std::string& v : valores) {
    if (!lista.empty()) lista += ", ";
    lista += v.empty() ? std::string("blanco") : v;
  }
  return lista;
}

// What is wrong with the text of a field of this kind ("" when nothing).
std::string FaltaDeClase(Clase clase, std::string_view texto) {
  switch (clase) {
    case Clase::Alfanumerico:
      for (char c : texto) {
        if (EsControl(c)) return "contiene caracteres de control";
      }
      return std::string();
    case Clase::Numerico:
      if (SoloDigitos(texto)) return std::string();
      return "valor no numérico " + Citado(texto) + " (solo cifras, completado con ceros)";
    case Clase::Importe: {
      std::string_view cifras = texto;
      // "-0012" is tested as "0012"; a lone "-" leaves nothing and fails, because SoloDigitos
      // refuses empty text.
      if (!cifras.empty() && cifras[0] == '-') cifras.remove_prefix(1);
      if (SoloDigitos(cifras)) return std::string();
      return "importe no válido " + Citado(texto) +
             " (cifras completadas con ceros, con un '-' delante si es negativo)";
    }
    case Clase::Indicador: {
      std::string valor = rt::UCase(rt::Trim(texto));
      if (valor.empty() || valor == "S" || valor == "X" || valor == "N") return std::string();
      return "indicador no válido " + Citado(texto) + " (se admite S, X, N o blanco)";
    }
  }
  return std::string();
}

}  // namespace

std::string ComprobarCampo(const Registro& registro, const Campo& campo, const std::string& linea) {
  // Keeps the substr below in range. A field at position 5 with length 3 ends at 7, so a line of 6
  // characters is reported here.
  if (static_cast<std::size_t>(campo.fin()) > linea.size()) {
    return Encabezado(registro, campo) + "falta en la línea, que tiene " +
           rt::Str(static_cast<std::int64_t>(linea.size())) + " caracteres";
  }
  std::string_view texto = std::string_view(linea).substr(static_cast<std::size_t>(campo.posicion - 1),
                                                          static_cast<std::size_t>(campo.longitud));
  // Blankness is settled before the kind; otherwise an optional numeric field full of spaces would
  // fail as not numeric.
  if (EnBlanco(texto)) {
    if (campo.obligatorio) return Encabezado(registro, campo) + "falta el valor";
    // A blank field that is not required is a value not given: it passes,
    // unless the admitted values leave no room for it.
    if (campo.valores.empty()) return std::string();
    for (const std::string& v : campo.valores) {
      if (v.empty()) return std::string();
    }
    return Encabezado(registro, campo) + "falta el valor (se admite " + ListaAdmitidos(campo.valores) + ")";
  }
  std::string falta = FaltaDeClase(campo.clase, texto);
  if (!falta.empty()) return Encabezado(registro, campo) + falta;
  if (!campo.valores.empty()) {
    // The comparison is exact apart from outer blanks: "01" does not match an admitted "1", and a
    // flag "s" passes its kind but not a list holding only "S".
    std::string valor = rt::Trim(texto);
    for (const std::string& v : campo.valores) {
      if (v == valor) return std::string();
    }
    return Encabezado(registro, campo) + "valor " + Citado(valor) + " no admitido (se admite " +
           ListaAdmitidos(campo.valores) + ")";
  }
  return std::string();
}

std::vector<std::string> ComprobarLinea(const Formato& formato, const std::string& linea) {
  std::vector<std::string> faltas;
  const std::string tipo = formato.tipoRegistro(linea);
  const Registro* registro = formato.registro(tipo);
  // Without a record there are no fields to check. A layout with no key always ends here, since
  // its type is "" and the reader refuses empty record names.
  if (registro == nullptr) {
    faltas.push_back("Tipo de registro desconocido " + Citado(tipo));
    return faltas;
  }
  // Only excess length is a fault of the record. A short line is reported by the fields that do
  // not fit in it, so missing characters that belong to no field go unreported.
  if (linea.size() > static_cast<std::size_t>(registro->longitud)) {
    faltas.push_back("Registro " + registro->nombre + ": la línea tiene " +
                     rt::Str(static_cast<std::int64_t>(linea.size())) + " caracteres y el registro " +
                     rt::Str(registro->longitud));
  }
  for (const Campo& campo : registro->campos) {
    std::string falta = ComprobarCampo(*registro, campo, linea);
    if (!falta.empty()) faltas.push_back(std::move(falta));
  }
  return faltas;
}

}  // namespace dunmere
