// The PDF writer of the print processor: the page model a form is drawn on
// (Contenido), the two fonts and their widths, pictures ready to be placed
// (Imagen), and the file of one print job (Fichero), written with every
// write checked.
//
// Texts are Windows-1252 bytes written as they are in Helvetica or
// Helvetica-Bold with WinAnsiEncoding, the two standard fonts, not embedded:
// a viewer shows them with its own copy of the fonts (or metric-compatible
// ones). Places are in millimetres from the page's top-left corner.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace carvow {

// The two fonts of the forms.
enum class Fuente { Normal = 0, Negrita = 1 };

// The width in millimetres of the text written at that size (points).
double AnchoTexto(std::string_view ansi, double puntos, Fuente fuente);

// A picture ready to be placed in a page: its pixels compressed once (a
// zlib stream), written into every file that shows it as they are. `id`
// tells one picture from every other of the process; it names the picture
// in the pages.
struct Imagen {
  long id = 0;
  int ancho = 0, alto = 0;  // pixels
  // One bit a pixel, rows filtered as a PNG file filters them (the form of
  // rt::OneBitImage), or eight-bit RGB rows as they are.
  bool unBit = false;
  std::string datos;    // the zlib stream of the pixels
  std::string mascara;  // eight-bit alpha rows, compressed; "" when opaque
};
using ImagenRef = std::shared_ptr<const Imagen>;

// A new picture number of the process.
long NuevoIdImagen();

// What a content stream (a page, or a form's fixed part) shows, drawn into
// its bytes: texts, lines, rectangles, pictures and fixed parts placed by
// name. Its resources are listed so that the file can name them for it.
class Contenido {
 public:
  explicit Contenido(double p_dblAltoMm);

  // The grey of what is filled from now on (texts included): 0 black, 1 white.
  void Gris(double nivel);
  // A text with its left end at x and its baseline at y.
  void Texto(double x, double y, std::string_view ansi, double puntos, Fuente fuente);
  // A straight line `grosor` mm wide, with square ends.
  void Linea(double x1, double y1, double x2, double y2, double grosor);
  // A rectangle filled with the grey `relleno` (-1: not filled) and framed
  // with a black line `grosor` mm wide (0: no frame). The fill grey is
  // black again afterwards.
  void Rectangulo(double x, double y, double ancho, double alto, double grosor, double relleno);
  // The picture with its top-left corner at (x, y), `ancho` x `alto` mm;
  // its pixels are never smoothed (a barcode keeps sharp edges).
  void Dibujo(const ImagenRef& imagen, double x, double y, double ancho, double alto);
  // Another content stream's bytes drawn here, as a form of its own named
  // by its number (the fixed part of a form).
  void Forma(long p_lngForma);

  const std::string& Bytes() const { return bytes_; }
  bool UsaFuente(Fuente f) const { return fuentes_[static_cast<int>(f)]; }
  const std::vector<ImagenRef>& Imagenes() const { return imagenes_; }
  const std::vector<long>& Formas() const { return formas_; }

 private:
  void numero(double puntos);
  void punto(double xMm, double yMm);

  double alto_;  // page height in points
  std::string bytes_;
  double gris_ = 0;
  double grosor_ = -1;  // line width in force, points
  bool fuentes_[2] = {false, false};
  Fuente fuente_ = Fuente::Normal;
  double puntos_ = -1;  // font size in force
  std::vector<ImagenRef> imagenes_;
  std::vector<long> formas_;
};

// A form's fixed part made once: its content compressed, with what it needs.
struct Forma {
  long id = 0;
  double anchoPt = 0, altoPt = 0;  // its box: the page
  std::string datos;               // the zlib stream of the content
  bool fuentes[2] = {false, false};
  std::vector<ImagenRef> imagenes;
};
using FormaRef = std::shared_ptr<const Forma>;

// Makes the fixed part from what was drawn for it.
FormaRef HacerForma(const Contenido& c, double anchoMm, double altoMm);

// The zlib stream of the bytes, at the fast level.
std::string Comprimir(std::string_view bytes, int nivel = 1);

// The file of one print job, written as its pages come: objects, the
// cross-reference table and the trailer. The file is created new at the
// path given (never an existing file or link), with the permissions the
// umask leaves of 0666. Every write is checked: one that fails (a full
// disk) raises fault 57 naming the file, and the job is broken: nothing
// more is written and Terminar raises it again. The fonts, forms and
// pictures are written into the file once, at their first use.
class Fichero {
 public:
  // Creates the file; fault 75 naming it when it cannot.
  explicit Fichero(const std::string& p_strRuta);
  ~Fichero();  // closes the file (removing it is the caller's)
  Fichero(const Fichero&) = delete;
  Fichero& operator=(const Fichero&) = delete;

  const std::string& Ruta() const { return ruta_; }
  int Paginas() const { return static_cast<int>(paginas_.size()); }

  // Adds a page of that size drawn by the content; gives its number (1-based).
  int Pagina(double anchoMm, double altoMm, const Contenido& c);
  // An entry of the document outline, pointing to that page.
  void Marcador(const std::string& p_strTituloAnsi, int pagina);
  // The document's title (Windows-1252).
  void Titulo(const std::string& p_strTituloAnsi) { titulo_ = p_strTituloAnsi; }
  // Makes the forms known to the file so that a page can show them.
  void Conocer(const FormaRef& f);

  // Writes the end of the file and closes it; fault 57 naming the file
  // when anything of it could not be written.
  void Terminar();

 private:
  int reservar();
  void empezarObjeto(int n);
  void escribir(std::string_view bytes);
  void vaciar();
  [[noreturn]] void fallar(int error);
  void objetoStream(int n, const std::string& dic, std::string_view datos);
  std::string recursos(const bool fuentes[2], const std::vector<ImagenRef>& imagenes, const std::vector<long>& formas);
  int fuente(Fuente f);
  int imagen(const ImagenRef& i);
  int forma(long id);

  std::string ruta_;
  int fd_ = -1;
  bool roto_ = false;
  int error_ = 0;
  std::string buffer_;
  std::uint64_t escritos_ = 0;          // bytes already written to the file
  std::vector<std::uint64_t> offsets_;  // of object n at n - 1
  std::vector<int> paginas_;            // page objects
  struct Entrada {
    std::string titulo;
    int pagina;
  };
  std::vector<Entrada> marcadores_;
  std::string titulo_;
  int fuentes_[2] = {0, 0};
  std::map<long, int> imagenes_;  // picture id -> object
  std::map<long, int> formas_;    // form id -> object
  std::map<long, FormaRef> conocidas_;
};

}  // namespace carvow
