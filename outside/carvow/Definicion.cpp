/*
 * Turns the text of a definition file into a map of forms, one record line at a time.
 * LeerDefinicion splits each line at "|" and wraps the fields in a Linea, which converts and
 * checks them; the small builder functions then assemble an Elemento that is appended to the form
 * opened last. Order in the file matters: a FORMULARIO comes before its elements, and FILAS before
 * its COLUMNA lines. The first line refused ends the whole reading, so a caller never receives
 * part of the forms.
 */
#include "outside/carvow/Definicion.h"

#include <cmath>
#include <cstdlib>

#include "runtime/Fault.h"
#include "runtime/InstallationFile.h"
#include "runtime/Text.h"

namespace carvow {
namespace {

// One record line being read, with what a rejection names.
class Linea {
 public:
  Linea(const std::string& fichero, int numero, const std::vector<std::string>& campos)
      : fichero_(fichero), numero_(numero), campos_(campos) {}

  // Being noreturn lets negrita and alineacion end in a rejection without a return value, and lets
  // callers go on as if the check had passed.
  [[noreturn]] void rechazar(const std::string& motivo) const { rt::RejectInstallationLine(fichero_, numero_, motivo); }
  int numero() const { return numero_; }
  const std::string& tipo() const { return campos_[0]; }

  // Exactly n fields, the record kind included.
  void campos(std::size_t n) const {
    // Fields are indexed without a bounds check, so the count must be verified before any field is
    // read. The message leaves out the record kind: for n = 6 it asks for 5 fields.
    if (campos_.size() != n)
      rechazar(tipo() + " lleva " + std::to_string(n - 1) + " campos y la línea tiene " +
               std::to_string(campos_.size() - 1));
  }
  // Keeps the blanks around the field, for printed text; codes, numbers and letters are read
  // through nombre, which trims them.
  std::string texto(std::size_t i) const { return campos_[i]; }
  std::string nombre(std::size_t i) const { return rt::TrimBlanks(campos_[i]); }

  // A number in millimetres or points: digits with an optional "." part.
  double numeroDe(std::size_t i, const char* que, double minimo = 0) const {
    const std::string t = nombre(i);
    bool punto = false, cifras = false;
    for (char c : t) {
      if (c == '.' && !punto) {
        punto = true;
      } else if (rt::IsDigit(c)) {
        cifras = true;
      } else {
        // Clearing the flag makes one test below refuse both a stray character and a lack of
        // digits: "", ".", "-5", "1e3" and "1.2.3" all fail, while ".5" and "5." pass.
        cifras = false;
        break;
      }
    }
    if (!cifras) rechazar(std::string(que) + " no es un número: \"" + t + "\"");
    const double v = std::strtod(t.c_str(), nullptr);
    if (v < minimo || v > 10000) rechazar(std::string(que) + " fuera de rango: " + t);
    return v;
  }
  double positivo(std::size_t i, const char* que) const {
    const double v = numeroDe(i, que);
    // Only zero can arrive here, as in "0.0", because numeroDe has already refused a minus sign.
    if (v <= 0) rechazar(std::string(que) + " debe ser mayor que 0");
    return v;
  }
  bool negrita(std::size_t i) const {
    const std::string t = rt::UCase(nombre(i));
    if (t == "N" || t.empty()) return false;
    if (t == "B") return true;
    rechazar("estilo \"" + t + "\" desconocido (N normal, B negrita)");
  }
  // The alignment letter, and for a value a "V" after it when a value of
  // zeros alone prints blank ("DV").
  Alineacion alineacion(std::size_t i, bool* vacioSiCero = nullptr) const {
    std::string t = rt::UCase(nombre(i));
    // The "V" is taken off first, so "DV" is read as "D" with the flag set, and "V" alone as
    // left-aligned with the flag set. Without a flag pointer the "V" stays and the field is
    // rejected. The flag is never cleared here, so it must start as false.
    if (vacioSiCero != nullptr && !t.empty() && t.back() == 'V') {
      *vacioSiCero = true;
      t.pop_back();
    }
    if (t == "I" || t.empty()) return Alineacion::Izquierda;
    if (t == "C") return Alineacion::Centro;
    if (t == "D") return Alineacion::Derecha;
    rechazar("alineación \"" + rt::UCase(nombre(i)) + "\" desconocida (I, C o D" +
             (vacioSiCero != nullptr ? ", seguida de V para dejar en blanco un valor cero)" : ")"));
  }
  // A value key: "K_" followed by the property code.
  std::string clave(std::size_t i) const {
    const std::string t = rt::UCase(nombre(i));
    // The length test runs first, so substr(2) has at least one character to check. "k_12" is
    // accepted and stored as "K_12".
    if (t.size() < 3 || t.compare(0, 2, "K_") != 0 || !rt::AllDigits(t.substr(2)))
      rechazar("clave de valor \"" + nombre(i) + "\" no válida (K_ y el código de la propiedad)");
    return t;
  }

 private:
  // Held by reference: the file name and the field vector must outlive the Linea, as they do
  // within one pass of the loop in LeerDefinicion.
  const std::string& fichero_;
  int numero_;
  const std::vector<std::string>& campos_;
};

Elemento textoDe(const Linea& l, Elemento::Tipo tipo) {
  l.campos(8);
  Elemento e;
  e.tipo = tipo;
  e.linea = l.numero();
  e.x = l.numeroDe(1, "x");
  e.y = l.numeroDe(2, "y");
  e.ancho = l.numeroDe(3, "ancho");
  e.tamano = l.positivo(4, "tamaño");
  e.negrita = l.negrita(5);
  e.alineacion = l.alineacion(6, tipo == Elemento::Tipo::Valor ? &e.vacioSiCero : nullptr);
  if (tipo == Elemento::Tipo::Valor)
    e.clave = l.clave(7);
  else
    e.texto = l.texto(7);
  // Width 0 means no width to fit in, which only left-aligned text can do without; the other
  // alignments are placed relative to the width.
  if (e.alineacion != Alineacion::Izquierda && e.ancho <= 0)
    l.rechazar("un texto centrado o a la derecha necesita su ancho");
  return e;
}

// An element with a frame: kind, then x, y, width and height in fields 1-4.
Elemento enMarco(const Linea& l, Elemento::Tipo tipo, std::size_t campos) {
  l.campos(campos);
  Elemento e;
  e.tipo = tipo;
  e.linea = l.numero();
  e.x = l.numeroDe(1, "x");
  e.y = l.numeroDe(2, "y");
  e.ancho = l.positivo(3, "ancho");
  e.alto = l.positivo(4, "alto");
  return e;
}

Elemento casilla(const Linea& l) {
  Elemento e = enMarco(l, Elemento::Tipo::Casilla, 9);
  e.numero = l.nombre(5);
  e.alineacion = l.alineacion(6, &e.vacioSiCero);
  e.clave = l.clave(7);
  e.texto = l.texto(8);
  return e;
}

Elemento recuadro(const Linea& l) {
  Elemento e = enMarco(l, Elemento::Tipo::Recuadro, 7);
  e.grosor = l.numeroDe(5, "grosor");
  // An empty grey field leaves the default of -1, no fill, whereas a written 0 fills with black.
  if (!l.nombre(6).empty()) {
    e.gris = l.numeroDe(6, "gris");
    if (e.gris > 1) l.rechazar("gris entre 0 (negro) y 1 (blanco)");
  }
  return e;
}

Elemento linea(const Linea& l) {
  l.campos(6);
  Elemento e;
  e.tipo = Elemento::Tipo::Linea;
  e.linea = l.numero();
  e.x = l.numeroDe(1, "x1");
  e.y = l.numeroDe(2, "y1");
  e.x2 = l.numeroDe(3, "x2");
  e.y2 = l.numeroDe(4, "y2");
  e.grosor = l.positivo(5, "grosor");
  return e;
}

Elemento imagen(const Linea& l, Elemento::Tipo tipo) {
  Elemento e = enMarco(l, tipo, 6);
  if (tipo == Elemento::Tipo::ImagenValor) {
    e.clave = l.clave(5);
  } else {
    e.texto = l.nombre(5);
    // Only a bare file name is accepted, since the name is looked up in the picture folder. A
    // picture given by value has just its key checked here, because its path is known only when
    // printing.
    if (e.texto.empty() || e.texto.find('/') != std::string::npos || e.texto.find('\\') != std::string::npos ||
        e.texto == "." || e.texto == "..")
      l.rechazar("la imagen se nombra por su fichero de la carpeta de imágenes: \"" + e.texto + "\"");
  }
  return e;
}

}  // namespace

Formularios LeerDefinicion(const std::string& p_strFichero) {
  Formularios formularios;
  // Points into the map, whose entries do not move when others are inserted, so it stays valid as
  // forms are added.
  Formulario* actual = nullptr;
  for (const rt::InstallationRecord& registro : rt::ReadInstallationFile(p_strFichero)) {
    const std::string& texto = registro.text;
    const int numero = registro.line;
    // A line without "|" gives npos, and the whole line is then taken as the kind.
    const std::string tipo = rt::UCase(rt::TrimBlanks(std::string_view(texto).substr(0, texto.find('|'))));
    // The last field of a text keeps any "|" it holds.
    const std::size_t partes = tipo == "TEXTO" ? 8 : tipo == "CASILLA" ? 9 : tipo == "FORMULARIO" ? 5 : 0;
    // With the limit of 8, "TEXTO|10|20|0|8|N|I|a|b" ends in the single field "a|b".
    std::vector<std::string> campos = rt::Split(texto, '|', partes);
    campos[0] = tipo;
    const Linea l(p_strFichero, numero, campos);

    if (tipo == "FORMULARIO") {
      if (campos.size() != 4 && campos.size() != 5) l.rechazar("FORMULARIO lleva código, ancho, alto y descripción");
      Formulario f;
      f.codigo = l.nombre(1);
      if (f.codigo.empty()) l.rechazar("el formulario no tiene código");
      f.ancho = l.positivo(2, "ancho");
      f.alto = l.positivo(3, "alto");
      f.descripcion = campos.size() == 5 ? l.texto(4) : std::string();
      f.linea = numero;
      if (formularios.count(f.codigo)) l.rechazar("el formulario " + f.codigo + " ya está definido");
      // The pointer must be to the map's own copy, because f ends with this block. The duplicate
      // check comes first, as emplace would otherwise hand back the earlier form.
      actual = &formularios.emplace(f.codigo, f).first->second;
      continue;
    }
    if (actual == nullptr) l.rechazar(tipo + " antes del primer FORMULARIO");

    if (tipo == "TEXTO") {
      actual->elementos.push_back(textoDe(l, Elemento::Tipo::Texto));
    } else if (tipo == "VALOR") {
      actual->elementos.push_back(textoDe(l, Elemento::Tipo::Valor));
    } else if (tipo == "CASILLA") {
      actual->elementos.push_back(casilla(l));
    } else if (tipo == "RECUADRO") {
      actual->elementos.push_back(recuadro(l));
    } else if (tipo == "LINEA") {
      actual->elementos.push_back(linea(l));
    } else if (tipo == "IMAGEN") {
      actual->elementos.push_back(imagen(l, Elemento::Tipo::Imagen));
    } else if (tipo == "IMAGEN_VALOR") {
      actual->elementos.push_back(imagen(l, Elemento::Tipo::ImagenValor));
    } else if (tipo == "FILAS") {
      l.campos(4);
      if (actual->filas.definidas) l.rechazar("el formulario " + actual->codigo + " ya tiene FILAS");
      actual->filas.definidas = true;
      actual->filas.y = l.numeroDe(1, "y");
      actual->filas.alto = l.positivo(2, "alto de fila");
      const double n = l.positivo(3, "filas por página");
      // Together with positivo this leaves whole numbers from 1 to 1000; 0.5 fails because its
      // floor is 0. ImprimirListado divides rows into pages by this count when its caller gives
      // none.
      if (n != std::floor(n) || n > 1000) l.rechazar("filas por página debe ser un número entero");
      actual->filas.porPagina = static_cast<int>(n);
    } else if (tipo == "COLUMNA") {
      l.campos(7);
      if (!actual->filas.definidas) l.rechazar("COLUMNA antes de FILAS");
      // A column is a value element without a y of its own, since its height on the page depends
      // on the row being drawn.
      Elemento e;
      e.tipo = Elemento::Tipo::Valor;
      e.linea = numero;
      e.x = l.numeroDe(1, "x");
      e.ancho = l.positivo(2, "ancho");
      e.tamano = l.positivo(3, "tamaño");
      e.negrita = l.negrita(4);
      e.alineacion = l.alineacion(5, &e.vacioSiCero);
      e.clave = l.clave(6);
      actual->filas.columnas.push_back(e);
    } else {
      l.rechazar("tipo de línea \"" + campos[0] + "\" desconocido");
    }
  }
  if (formularios.empty()) rt::RejectInstallationFile(p_strFichero, "no define ningún formulario");
  return formularios;
}

}  // namespace carvow
