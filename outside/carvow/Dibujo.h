// Drawing of one form page, in millimetres, on the page model of Pdf.h.
//
// Drawing is split in two so that a page is either drawn whole or not at all:
// Preparar reads every picture the page needs (and raises the fault of the
// first one missing) before anything is drawn; Dibujar then only draws.
#pragma once

#include <functional>
#include <map>
#include <string>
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

// The path of a picture of the picture folder.
std::string RutaImagen(const std::string& p_strRutaWMF, const std::string& p_strFichero);

}  // namespace carvow
