// Drawing of one form page on a cairo context, in millimetres.
//
// Drawing is split in two so that a page is either drawn whole or not at all:
// Preparar reads every picture the page needs (and raises the fault of the
// first one missing) before anything is drawn; Dibujar then only draws.
#pragma once

#include <cairo.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "outside/carvow/Definicion.h"
#include "runtime/TextFile.h"

namespace carvow {

// The text (Windows-1252) of the value under a key; "" for a key not given.
using Valores = std::function<std::string(const std::string& p_strClave)>;

// The pictures of the picture folder, kept decoded for the life of the
// print processor: every form of every job shows the same few, and a PDF
// file holds a picture once however many pages show it when every page
// draws the same decoded picture. A file is looked at on every use and read
// again when its size, modification time or inode changed; a file that went
// missing is the fault it would be on a first read.
class ImagenesFijas {
 public:
  ImagenesFijas() = default;
  ~ImagenesFijas();
  ImagenesFijas(const ImagenesFijas&) = delete;
  ImagenesFijas& operator=(const ImagenesFijas&) = delete;

  // The decoded picture at that path (a reference the caller owns); fault
  // 53 naming it when it is missing or is not a PNG picture.
  cairo_surface_t* Leer(const std::string& p_strRuta);

  // How many pictures were decoded so far: what was drawn from the pictures
  // is out of date when the number moved.
  long Lecturas() const { return lecturas_; }

 private:
  struct Leida {
    cairo_surface_t* imagen = nullptr;
    rt::FileState estado;  // of the file when it was decoded
  };
  std::map<std::string, Leida> leidas_;
  long lecturas_ = 0;
};

// The pictures of a page, read from PNG files: those of the picture folder
// through the processor's ImagenesFijas, those named by values (new files
// for every declaration) read here.
class Imagenes {
 public:
  explicit Imagenes(ImagenesFijas* p_fijas = nullptr) : fijas_(p_fijas) {}
  ~Imagenes();
  Imagenes(const Imagenes&) = delete;
  Imagenes& operator=(const Imagenes&) = delete;

  // Reads the picture at that path once; fault 53 naming it when it is
  // missing or is not a PNG picture. A picture of the picture folder
  // (`p_booFija`) comes from the processor's pictures when there are some.
  cairo_surface_t* Leer(const std::string& p_strRuta, bool p_booFija = false);

 private:
  ImagenesFijas* fijas_;
  std::map<std::string, cairo_surface_t*> leidas_;
};

// The texts written, by text, size and weight, kept for the life of the
// print processor: their widths and their glyphs. The labels, box numbers
// and fixed texts of a form are the same on every page, and asking cairo
// for a text's width, or for its glyphs, costs about as much as drawing it.
// Widths and glyphs are those of the contexts the processor draws on (PDF
// pages scaled to millimetres); values that change with every declaration
// are kept too, up to a bound.
class Medidas {
 public:
  struct Texto {
    double avance = 0;  // the text's advance, as cairo_text_extents gives it
    bool conGlifos = false;
    std::vector<unsigned long> glifos;
    std::vector<double> avancesX, avancesY;  // each glyph's advance
    std::vector<cairo_text_cluster_t> grupos;
    cairo_text_cluster_flags_t sentido = cairo_text_cluster_flags_t(0);
  };

  // The text in the context's current font, `puntos` and `negrita` naming
  // that font. The reference holds until the next call.
  Texto& Medir(cairo_t* cr, const std::string& p_strUtf8, double puntos, bool negrita);

  // Writes the text measured last at the current point in the current font,
  // as cairo_show_text would.
  void Escribir(cairo_t* cr, const std::string& p_strUtf8, Texto& texto);

 private:
  std::unordered_map<std::string, Texto> textos_;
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
// row places. The context's unit is the millimetre, its origin the page's
// top-left corner.
void Dibujar(cairo_t* cr, Parte parte, const Formulario& f, const Valores& valores, const std::string& p_strRutaWMF,
             Imagenes& imagenes, Medidas& medidas, const DatosPagina& pagina, const std::vector<Valores>& filas);

// The path of a picture of the picture folder.
std::string RutaImagen(const std::string& p_strRutaWMF, const std::string& p_strFichero);

}  // namespace carvow
