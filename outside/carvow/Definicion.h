// The form definitions of the print processor, as read from DEF_IMP.TXT:
// every form (one page each) is a list of drawing elements placed in
// millimetres from the top-left corner of the page. Values come from the
// collection handed to the processor, by key "K_" & property code; a listing
// form also says where its rows go and which values each row shows.
//
// The file format is described in docs/print-forms.md.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace carvow {

enum class Alineacion { Izquierda, Centro, Derecha };

struct Elemento {
  enum class Tipo {
    Texto,        // fixed text
    Valor,        // the text of a value
    Casilla,      // numbered box with its label and value
    Recuadro,     // rectangle, optionally filled
    Linea,        // straight line
    Imagen,       // picture of the picture folder
    ImagenValor,  // picture whose full path is a value (the barcode images)
  };
  Tipo tipo = Tipo::Texto;
  int linea = 0;          // line of DEF_IMP.TXT, for messages
  double x = 0, y = 0;    // mm; for texts y is the baseline
  double ancho = 0;       // mm; 0 for a text: no width to fit in
  double alto = 0;        // mm
  double x2 = 0, y2 = 0;  // end point of a line
  double tamano = 8;      // font size in points
  bool negrita = false;
  Alineacion alineacion = Alineacion::Izquierda;
  bool vacioSiCero = false;  // a value of zeros alone ("0") prints blank
  double grosor = 0.2;       // line width in mm
  double gris = -1;          // fill grey level 0 (black) .. 1 (white); -1 no fill
  std::string texto;         // fixed text ({P} page, {T} pages, {TITULO} job title),
                             // box label, or picture file name
  std::string numero;        // box number as printed
  std::string clave;         // value key "K_" & code
};

// Where the rows of a listing go: the first row's baseline, the distance
// between rows, how many rows a page holds, and the row's columns.
struct Filas {
  bool definidas = false;
  double y = 0;
  double alto = 0;
  int porPagina = 0;
  std::vector<Elemento> columnas;  // Tipo::Valor elements; y is ignored
};

struct Formulario {
  std::string codigo;
  std::string descripcion;
  double ancho = 210;  // page size in mm
  double alto = 297;
  int linea = 0;
  std::vector<Elemento> elementos;
  Filas filas;
};

using Formularios = std::map<std::string, Formulario>;

// Reads the forms of the file. A file that cannot be read, a line that is not
// sound, a form code given twice and a file without any form raise fault 5,
// whose description names the file and the line.
Formularios LeerDefinicion(const std::string& p_strFichero);

}  // namespace carvow
