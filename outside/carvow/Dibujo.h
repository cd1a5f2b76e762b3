// Drawing of one form page, in millimetres, on the page model of Pdf.h.
//
// Drawing is split in two so that a page is either drawn whole or not at all:
// Preparar reads every picture the page needs (and raises the fault of the
// first one missing) before anything is drawn; Dibujar then only draws.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "outside/carvow/Definicion.h"
#include "outside/carvow/Pdf.h"
#include "runtime/TextFile.h"

namespace carvow {

// The text (Windows-1252) of the value under a key; "" for a key not given.
using Valores = std::function<std::string(const std::string& p_strClave)>;

// The pictures of the picture folder, kept decoded and compressed for the
// life of the print processor: every form of every job shows the same few.
// A file is looked at on every use and read again when its size,
// modification time or inode changed; a file that went missing is the fault
// it would be on a first read.
class ImagenesFijas {
 public:
  // The picture at that path; fault 53 naming it when it is missing or is
  // not a PNG picture.
  ImagenRef Leer(const std::string& p_strRuta);

  // How many pictures were read so far: what was drawn from the pictures
  // is out of date when the number moved.
  long Lecturas() const { return lecturas_; }

 private:
  struct Leida {
    ImagenRef imagen;
    rt::FileState estado;  // of the file when it was read
  };
  std::map<std::string, Leida> leidas_;
  long lecturas_ = 0;
};

// The pictures of a page: those of the picture folder through the
// processor's ImagenesFijas, those named by values (the barcode images of
// each declaration) from the image store where the barcode builder left
// them, else read from their PNG file.
class Imagenes {
 public:
  explicit Imagenes(ImagenesFijas* p_fijas = nullptr) : fijas_(p_fijas) {}

  // The picture at that path, read once; fault 53 naming it when it is
  // missing or is not a PNG picture. A picture of the picture folder
  // (`p_booFija`) comes from the processor's pictures when there are some.
  ImagenRef Leer(const std::string& p_strRuta, bool p_booFija = false);

 private:
  ImagenesFijas* fijas_;
  std::map<std::string, ImagenRef> leidas_;
};

// What a page shows besides the form's values.
struct DatosPagina {
  std::string titulo;  // the job title of the form's Imprimir
  int pagina = 1;      // page within the form's call
  int paginas = 1;
};

// Reads every picture of the page (the form's pictures from the picture
// folder, the pictures named by values) into `imagenes`; raises the fault of
// the first that cannot be read.
void Preparar(const Formulario& f, const Valores& valores, const std::string& p_strRutaWMF, Imagenes& imagenes);

// The two parts of a page: the fixed part is the same on every page of the
// form (fixed texts, rectangles, lines, the pictures of the picture folder,
// and of every box its frame, number tab and label); the variable part is
// the rest (values, pictures named by values, texts with {P}, {T} or
// {TITULO}, the rows of a listing).
enum class Parte { Fija, Variable };

// Draws that part of the form's elements with the values, then for the
// variable part the rows of a listing page (each row's values) at the form's
// row places.
void Dibujar(Contenido& c, Parte parte, const Formulario& f, const Valores& valores, const std::string& p_strRutaWMF,
             Imagenes& imagenes, const DatosPagina& pagina, const std::vector<Valores>& filas);

// How texts are fitted to their room. A text wider than its room is made
// smaller to fit, but never below kPuntosMinimos; a text that does not fit
// even so is written at that size and runs past its room (the installed
// forms give every value the room its property's longest value needs).
// A text given a size below kPuntosMinimos keeps it.
inline constexpr double kPuntosMinimos = 4.0;
struct Ajuste {
  double puntos = 0;  // the size it is written at
  double avance = 0;  // its width in mm at that size
  bool cabe = true;   // false: it runs past its room
};
// The size a text given at `puntos` is written at in `ancho` mm (0: no room
// to fit, it keeps its size).
Ajuste AjustarTexto(std::string_view ansi, double puntos, bool negrita, double ancho);

// The label of a box, in small type: one line at kPuntosEtiqueta when it
// fits, else one line smaller (a quarter of a point at a time, down to
// kPuntosMinimos), else two lines where the box is high enough (split at
// blanks), at the largest of those sizes that fits.
inline constexpr double kPuntosEtiqueta = 5.0;
struct Etiqueta {
  std::vector<std::string> lineas;  // none for an empty label
  double puntos = 0;
  bool cabe = true;
};
Etiqueta AjustarEtiqueta(const std::string& texto, double ancho, bool dosLineas);

// How a box is laid out: the number's tab at the left, the room of the
// label and of the value right of it, the label's lines, and the value's
// baseline and size before it is fitted to the room (AjustarTexto): as large
// as the height the label leaves allows, between these sizes.
inline constexpr double kPuntosValorMinimos = 5.0;
inline constexpr double kPuntosValorMaximos = 9.0;
struct DisposicionCasilla {
  double pestana = 0;  // width of the number's tab (0 without a number)
  double x = 0;        // left end of the label and the value
  double ancho = 0;    // their room
  Etiqueta etiqueta;
  double yEtiqueta = 0;   // baseline of the label's first line
  double interlinea = 0;  // from one line of the label to the next
  double yValor = 0;      // baseline of the value
  double puntosValor = 0;
};
DisposicionCasilla DisponerCasilla(const Elemento& e);

// Where a one-bit picture of `ancho` x `alto` pixels goes in a place of
// the page (mm): its top-left corner on the page's grid of hundredths of an
// inch (the first grid point inside the place) and the size of its pixels,
// the largest whole number of hundredths of an inch that lets it fit; 0
// when not even one hundredth does.
struct Colocacion {
  double x = 0, y = 0;  // mm
  double modulo = 0;    // mm a pixel
};
Colocacion ColocarUnBit(double x, double y, double ancho, double alto, int pixelesAncho, int pixelesAlto);

// The path of a picture of the picture folder.
std::string RutaImagen(const std::string& p_strRutaWMF, const std::string& p_strFichero);

}  // namespace carvow
