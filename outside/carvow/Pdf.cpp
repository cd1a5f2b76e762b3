/*
 * Draws pages as PDF operators and writes them to a file as they come. Contenido turns millimetre
 * calls into a byte stream and lists the fonts, pictures and forms it used; HacerForma compresses
 * one such stream into a form that pages can share. Fichero::Pagina writes whichever of those
 * resources the file still lacks, then the stream and the page object. Objects get a number from
 * reservar and a place from empezarObjeto, and Terminar builds the closing table from both. A form
 * must go through Conocer before the page that shows it, and Terminar comes last.
 */
#include "outside/carvow/Pdf.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "runtime/CodePage.h"
#include "runtime/Fault.h"
#include "runtime/System.h"

namespace carvow {
namespace {

#include "outside/carvow/AnchosHelvetica.inc"

// 72 points and 25.4 mm both make an inch, so a 210 mm width is 595.28 points.
constexpr double kPuntosPorMm = 72.0 / 25.4;
constexpr std::size_t kBloque = 64 * 1024;  // bytes gathered before a write

const char* const kNombreFuente[2] = {"/F1", "/F2"};
const char* const kBaseFuente[2] = {"Helvetica", "Helvetica-Bold"};

// A number as a page gives it: at most two decimals, no exponent.
void agregarNumero(std::string& s, double v) {
  // Rounding to whole hundredths first lets the rest work on integers: 595.2756 becomes 59528,
  // then "595" and ".28". A tiny negative such as -0.001 rounds to 0 and gets no sign.
  long long n = std::llround(v * 100);
  if (n < 0) {
    s += '-';
    n = -n;
  }
  char cifras[24];
  auto [fin, ec] = std::to_chars(cifras, cifras + sizeof cifras, n / 100);
  s.append(cifras, fin);
  const int centesimas = static_cast<int>(n % 100);
  if (centesimas != 0) {
    s += '.';
    s += static_cast<char>('0' + centesimas / 10);
    // A trailing zero is dropped: 1250 hundredths give "12.5", while 1205 give "12.05".
    if (centesimas % 10 != 0) s += static_cast<char>('0' + centesimas % 10);
  }
}

void agregarEntero(std::string& s, long long n) {
  char cifras[24];
  auto [fin, ec] = std::to_chars(cifras, cifras + sizeof cifras, n);
  s.append(cifras, fin);
}

// A reference "n 0 R".
void agregarRef(std::string& s, int n) {
  agregarEntero(s, n);
  s += " 0 R";
}

// A text of the page as a literal string: its bytes as they are, the three
// that the syntax reserves and the line ends escaped.
void agregarLiteral(std::string& s, std::string_view ansi) {
  s += '(';
  for (char c : ansi) {
    switch (c) {
      case '(':
      case ')':
      case '\\':
        s += '\\';
        s += c;
        break;
      case '\r': s += "\\r"; break;
      case '\n': s += "\\n"; break;
      default: s += c;
    }
  }
  s += ')';
}

// A text string of the outline or the document information: UTF-16BE with
// its byte-order mark, in hexadecimal.
void agregarTextoUnicode(std::string& s, const std::string& ansi) {
  static const char kHex[] = "0123456789ABCDEF";
  const std::string utf8 = rt::AnsiToUtf8(ansi);
  s += "<FEFF";
  // Writes one 16-bit unit as four hexadecimal digits, high digit first, which is the big-endian
  // order the mark FEFF announces.
  const auto unidad = [&](unsigned u) {
    for (int desplazamiento : {12, 8, 4, 0}) s += kHex[(u >> desplazamiento) & 0xF];
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    unsigned cp = c;
    std::size_t n = 1;
    // The lead byte tells the length of the sequence, and the size tests keep a cut one from being
    // read past the end. E2 82 AC gives 0x2000 + 0x80 + 0x2C = 0x20AC.
    if (c >= 0xF0 && i + 3 < utf8.size()) {
      cp = ((c & 0x07u) << 18) | ((utf8[i + 1] & 0x3Fu) << 12) | ((utf8[i + 2] & 0x3Fu) << 6) | (utf8[i + 3] & 0x3Fu);
      n = 4;
    } else if (c >= 0xE0 && i + 2 < utf8.size()) {
      cp = ((c & 0x0Fu) << 12) | ((utf8[i + 1] & 0x3Fu) << 6) | (utf8[i + 2] & 0x3Fu);
      n = 3;
    } else if (c >= 0xC0 && i + 1 < utf8.size()) {
      cp = ((c & 0x1Fu) << 6) | (utf8[i + 1] & 0x3Fu);
      n = 2;
    }
    i += n;
    // Code points over 16 bits need a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which splits
    // into D83D and DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      unidad(0xD800 + (cp >> 10));
      unidad(0xDC00 + (cp & 0x3FF));
    } else {
      unidad(cp);
    }
  }
  s += '>';
}

const std::uint16_t* anchos(Fuente f) { return f == Fuente::Negrita ? kAnchosHelveticaNegrita : kAnchosHelvetica; }

// The font's dictionary with its widths, the same in every file.
std::string hacerDiccionario(const char* base, const std::uint16_t* w) {
  std::string d = "<< /Type /Font /Subtype /Type1 /BaseFont /";
  d += base;
  d += " /Encoding /WinAnsiEncoding /FirstChar 32 /LastChar 255 /Widths [";
  // Entry c is the width of character 32 + c, so 224 entries reach 255 as /LastChar says. A line
  // break replaces the space every 16 widths.
  for (int c = 0; c < 224; ++c) {
    if (c > 0) d += c % 16 == 0 ? '\n' : ' ';
    agregarEntero(d, w[c]);
  }
  return d + "] >>";
}

const std::string& diccionarioFuente(Fuente f) {
  // Built once at the first call and kept until the program ends, so the reference returned stays
  // valid. The index is the value of the enum, as in kNombreFuente.
  static const std::string dic[2] = {hacerDiccionario(kBaseFuente[0], kAnchosHelvetica),
                                     hacerDiccionario(kBaseFuente[1], kAnchosHelveticaNegrita)};
  return dic[static_cast<int>(f)];
}

}  // namespace

double AnchoTexto(std::string_view ansi, double puntos, Fuente fuente) {
  const std::uint16_t* w = anchos(fuente);
  long total = 0;
  for (char c : ansi) {
    const unsigned char u = static_cast<unsigned char>(c);
    // The tables start at character 32; control codes add no width and must not index them. Widths
    // are thousandths of the font size: a total of 2000 at 10 points is 20 points, or 7.06 mm.
    if (u >= 32) total += w[u - 32];
  }
  return static_cast<double>(total) / 1000.0 * puntos / kPuntosPorMm;
}

long NuevoIdImagen() {
  static std::atomic<long> ultimo{0};
  // Numbers start at 1, and the atomic increment keeps two threads from getting the same one.
  // Fichero relies on this, since it finds pictures already written by id alone.
  return ++ultimo;
}

std::string Comprimir(std::string_view bytes, int nivel) {
  // compressBound gives the worst case, so the output fits; compress2 then sets largo to the real
  // length and the string is cut to it.
  uLongf largo = compressBound(static_cast<uLong>(bytes.size()));
  std::string r(largo, '\0');
  if (compress2(reinterpret_cast<Bytef*>(r.data()), &largo, reinterpret_cast<const Bytef*>(bytes.data()),
                static_cast<uLong>(bytes.size()), nivel) != Z_OK)
    rt::raise(rt::kOutOfMemory, "No se puede comprimir el contenido de la página");
  r.resize(largo);
  return r;
}

// ---- Contenido ----

Contenido::Contenido(double p_dblAltoMm) : alto_(p_dblAltoMm * kPuntosPorMm) {
  bytes_.reserve(8192);
  // Projecting square caps: a line reaches half its width beyond each end point, which fills the
  // corner where two lines meet.
  bytes_ += "2 J\n";
}

void Contenido::numero(double puntos) {
  agregarNumero(bytes_, puntos);
  bytes_ += ' ';
}

// PDF measures y upwards from the bottom edge, so y is taken from the page height: on a 297 mm
// page, y = 10 gives 841.89 - 28.35 = 813.54.
void Contenido::punto(double xMm, double yMm) {
  numero(xMm * kPuntosPorMm);
  numero(alto_ - yMm * kPuntosPorMm);
}

void Contenido::Gris(double nivel) {
  // Repeated greys write nothing. The initial gris_ of 0 matches the black a PDF page starts with.
  // The operator g sets the fill only, so lines and frames keep their black.
  if (nivel == gris_) return;
  gris_ = nivel;
  numero(nivel);
  bytes_ += "g\n";
}

void Contenido::Texto(double x, double y, std::string_view ansi, double puntos, Fuente fuente) {
  if (ansi.empty()) return;
  fuentes_[static_cast<int>(fuente)] = true;
  bytes_ += "BT ";
  // The font outlives ET in the graphics state, so Tf is written only when font or size changes.
  // The initial puntos_ of -1 makes the first text write it.
  if (fuente != fuente_ || puntos != puntos_) {
    bytes_ += kNombreFuente[static_cast<int>(fuente)];
    bytes_ += ' ';
    numero(puntos);
    bytes_ += "Tf ";
    fuente_ = fuente;
    puntos_ = puntos;
  }
  punto(x, y);
  bytes_ += "Td ";
  agregarLiteral(bytes_, ansi);
  bytes_ += " Tj ET\n";
}

void Contenido::Linea(double x1, double y1, double x2, double y2, double grosor) {
  const double w = grosor * kPuntosPorMm;
  // The width is kept in points and shared with Rectangulo; its initial -1 forces the first line
  // to write one.
  if (w != grosor_) {
    grosor_ = w;
    numero(w);
    bytes_ += "w ";
  }
  punto(x1, y1);
  bytes_ += "m ";
  punto(x2, y2);
  bytes_ += "l S\n";
}

void Contenido::Rectangulo(double x, double y, double ancho, double alto, double grosor, double relleno) {
  if (relleno < 0 && grosor <= 0) return;
  if (grosor > 0 && grosor * kPuntosPorMm != grosor_) {
    grosor_ = grosor * kPuntosPorMm;
    numero(grosor_);
    bytes_ += "w ";
  }
  // The earlier grey is put back at the end, so a filled box does not change the colour of the
  // texts after it.
  const double antes = gris_;
  if (relleno >= 0) Gris(relleno);
  // The operator re starts from the lower-left corner, which is y + alto when y grows downwards.
  punto(x, y + alto);
  numero(ancho * kPuntosPorMm);
  numero(alto * kPuntosPorMm);
  // S frames only, B fills and frames, f fills only: relleno 0.9 with grosor 0 ends in "re f".
  bytes_ += relleno < 0 ? "re S\n" : grosor > 0 ? "re B\n" : "re f\n";
  Gris(antes);
}

void Contenido::Dibujo(const ImagenRef& imagen, double x, double y, double ancho, double alto) {
  bool nueva = true;
  // A picture placed twice is listed once, since the list becomes dictionary keys that must not
  // repeat.
  for (const ImagenRef& i : imagenes_) nueva = nueva && i->id != imagen->id;
  if (nueva) imagenes_.push_back(imagen);
  // A picture fills a unit square, so the matrix scales it to its size and moves it to its
  // lower-left corner. q and Q confine that matrix to this picture; without them it would apply to
  // everything drawn later.
  bytes_ += "q ";
  numero(ancho * kPuntosPorMm);
  bytes_ += "0 0 ";
  numero(alto * kPuntosPorMm);
  punto(x, y + alto);
  bytes_ += "cm /Im";
  agregarEntero(bytes_, imagen->id);
  bytes_ += " Do Q\n";
}

// The form is placed without a matrix, so it must have been drawn for the same page height or it
// shifts vertically. It starts with the grey in force here, while its own Contenido assumed black,
// so the grey should be 0 at this call. Do restores the graphics state afterwards, so the font and
// width remembered here still hold.
void Contenido::Forma(long p_lngForma) {
  bool nueva = true;
  for (long f : formas_) nueva = nueva && f != p_lngForma;
  if (nueva) formas_.push_back(p_lngForma);
  bytes_ += "/Fx";
  agregarEntero(bytes_, p_lngForma);
  bytes_ += " Do\n";
}

FormaRef HacerForma(const Contenido& c, double anchoMm, double altoMm) {
  static std::atomic<long> ultima{0};
  auto f = std::make_shared<carvow::Forma>();
  f->id = ++ultima;
  f->anchoPt = anchoMm * kPuntosPorMm;
  f->altoPt = altoMm * kPuntosPorMm;
  f->datos = Comprimir(c.Bytes(), 6);  // made once: worth the better level
  f->fuentes[0] = c.UsaFuente(Fuente::Normal);
  f->fuentes[1] = c.UsaFuente(Fuente::Negrita);
  // The forms listed in c are not carried over, so a fixed part must be drawn without calling
  // Forma.
  f->imagenes = c.Imagenes();
  return f;
}

// ---- Fichero ----

Fichero::Fichero(const std::string& p_strRuta) : ruta_(p_strRuta) {
  fd_ = rt::OpenFile(ruta_, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
  if (fd_ < 0) {
    // errno is saved at once, because building the message may change it.
    const int e = errno;
    rt::raise(rt::kPathFileAccess,
              "No se puede crear el fichero de impresión " + ruta_ + ": " + rt::SystemErrorText(e));
  }
  buffer_.reserve(kBloque + 16 * 1024);
  buffer_ += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  // These two must be the first reserved: pages name "2 0 R" as parent and the trailer names "1 0
  // R". Their contents wait for Terminar, when the pages are known.
  reservar();  // 1: the catalogue
  reservar();  // 2: the page tree
}

Fichero::~Fichero() {
  // Bytes still in the buffer are dropped, so a file without Terminar stays incomplete. After
  // Terminar fd_ is -1 and nothing is left to close.
  if (fd_ >= 0) ::close(fd_);
}

// Hands out the next number before the object exists, so others can refer to it. The offset stays
// 0 until empezarObjeto, which each reserved number needs before the table is written.
int Fichero::reservar() {
  offsets_.push_back(0);
  return static_cast<int>(offsets_.size());
}

void Fichero::fallar(int error) {
  // The error is remembered so that later writes raise the same fault instead of going on after a
  // gap.
  roto_ = true;
  error_ = error;
  buffer_.clear();
  rt::raise(rt::kDeviceIO,
            "No se ha podido escribir el fichero de impresión " + ruta_ + ": " + rt::SystemErrorText(error));
}

void Fichero::vaciar() {
  std::size_t hecho = 0;
  // write may take only part of the bytes, so it goes on from where it stopped. An interrupted
  // call is tried again, and one that writes nothing counts as an I/O error to avoid looping
  // forever.
  while (hecho < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + hecho, buffer_.size() - hecho);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fallar(n < 0 ? errno : EIO);
    hecho += static_cast<std::size_t>(n);
  }
  // Counted only when the whole buffer is out, so that escritos_ + buffer_.size() is the file
  // position of the next byte.
  escritos_ += buffer_.size();
  buffer_.clear();
}

void Fichero::escribir(std::string_view bytes) {
  if (roto_) fallar(error_);
  buffer_.append(bytes);
  if (buffer_.size() >= kBloque) vaciar();
}

void Fichero::empezarObjeto(int n) {
  if (roto_) fallar(error_);
  // The first object after the 15-byte header gets offset 15. An object must be finished before
  // the next one begins, so resources are written before the dictionary that names them.
  offsets_[static_cast<std::size_t>(n - 1)] = escritos_ + buffer_.size();
  agregarEntero(buffer_, n);
  buffer_ += " 0 obj\n";
}

// The /Length is that of datos alone, without the line end before endstream. The data goes out as
// given, so dic must name the filter it was compressed with.
void Fichero::objetoStream(int n, const std::string& dic, std::string_view datos) {
  empezarObjeto(n);
  buffer_ += "<< ";
  buffer_ += dic;
  buffer_ += " /Length ";
  agregarEntero(buffer_, static_cast<long long>(datos.size()));
  buffer_ += " >>\nstream\n";
  escribir(datos);
  escribir("\nendstream\nendobj\n");
}

int Fichero::fuente(Fuente f) {
  int& n = fuentes_[static_cast<int>(f)];
  // Object numbers start at 1, so 0 can mean that the font is not in the file yet.
  if (n == 0) {
    n = reservar();
    empezarObjeto(n);
    escribir(diccionarioFuente(f));
    escribir("\nendobj\n");
  }
  return n;
}

int Fichero::imagen(const ImagenRef& i) {
  auto it = imagenes_.find(i->id);
  if (it != imagenes_.end()) return it->second;
  int mascara = 0;
  std::string dic;
  if (!i->mascara.empty()) {
    // The mask is an object of its own and goes first, because the picture's dictionary needs its
    // number.
    mascara = reservar();
    dic = "/Type /XObject /Subtype /Image /Width ";
    agregarEntero(dic, i->ancho);
    dic += " /Height ";
    agregarEntero(dic, i->alto);
    dic += " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode";
    objetoStream(mascara, dic, i->mascara);
  }
  const int n = reservar();
  dic = "/Type /XObject /Subtype /Image /Width ";
  agregarEntero(dic, i->ancho);
  dic += " /Height ";
  agregarEntero(dic, i->alto);
  // Predictor 15 tells the reader that each row starts with a PNG filter byte, and /Columns gives
  // the row length: 100 pixels take 13 bytes plus that one.
  if (i->unBit) {
    dic +=
        " /ColorSpace /DeviceGray /BitsPerComponent 1 /Filter /FlateDecode"
        " /DecodeParms << /Predictor 15 /Colors 1 /BitsPerComponent 1 /Columns ";
    agregarEntero(dic, i->ancho);
    dic += " >>";
  } else {
    dic += " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode";
  }
  if (mascara != 0) {
    dic += " /SMask ";
    agregarRef(dic, mascara);
  }
  objetoStream(n, dic, i->datos);
  imagenes_.emplace(i->id, n);
  return n;
}

// Writes nothing yet; the shared pointer keeps the form alive until a page uses it. A repeated id
// keeps the first form.
void Fichero::Conocer(const FormaRef& f) { conocidas_.emplace(f->id, f); }

int Fichero::forma(long id) {
  auto it = formas_.find(id);
  if (it != formas_.end()) return it->second;
  auto c = conocidas_.find(id);
  if (c == conocidas_.end()) rt::raise(rt::kInvalidCall, "Forma desconocida en el fichero de impresión");
  const Forma& f = *c->second;
  std::string dic = "/Type /XObject /Subtype /Form /BBox [0 0 ";
  agregarNumero(dic, f.anchoPt);
  dic += ' ';
  agregarNumero(dic, f.altoPt);
  dic += "] ";
  // This may write fonts and pictures, so it comes before the form's own object is begun. The
  // empty list of forms ends the recursion between recursos and forma.
  dic += recursos(f.fuentes, f.imagenes, {});
  dic += " /Filter /FlateDecode";
  const int n = reservar();
  objetoStream(n, dic, f.datos);
  formas_.emplace(id, n);
  return n;
}

// Besides building the text, this writes the resources the file lacks, so no object may be open
// when it is called. With the normal font alone as object 3 it gives "/Resources << /Font << /F1 3
// 0 R >> >>".
std::string Fichero::recursos(const bool fuentes[2], const std::vector<ImagenRef>& imagenes,
                              const std::vector<long>& formas) {
  std::string r = "/Resources <<";
  if (fuentes[0] || fuentes[1]) {
    r += " /Font <<";
    for (int i = 0; i < 2; ++i) {
      if (!fuentes[i]) continue;
      r += ' ';
      r += kNombreFuente[i];
      r += ' ';
      agregarRef(r, fuente(static_cast<Fuente>(i)));
    }
    r += " >>";
  }
  if (!imagenes.empty() || !formas.empty()) {
    // Pictures and forms share one dictionary though they are numbered separately; the prefixes
    // /Im and /Fx keep equal numbers apart and must match those Contenido writes.
    r += " /XObject <<";
    for (const ImagenRef& i : imagenes) {
      r += " /Im";
      agregarEntero(r, i->id);
      r += ' ';
      agregarRef(r, imagen(i));
    }
    for (long f : formas) {
      r += " /Fx";
      agregarEntero(r, f);
      r += ' ';
      agregarRef(r, forma(f));
    }
    r += " >>";
  }
  return r + " >>";
}

int Fichero::Pagina(double anchoMm, double altoMm, const Contenido& c) {
  const bool fuentes[2] = {c.UsaFuente(Fuente::Normal), c.UsaFuente(Fuente::Negrita)};
  std::string dic = "/Type /Page /Parent 2 0 R /MediaBox [0 0 ";
  agregarNumero(dic, anchoMm * kPuntosPorMm);
  dic += ' ';
  agregarNumero(dic, altoMm * kPuntosPorMm);
  dic += "] ";
  // Resources first, then content, then page: a first page with one new font and nothing else uses
  // objects 3, 4 and 5.
  dic += recursos(fuentes, c.Imagenes(), c.Formas());
  const int contenido = reservar();
  objetoStream(contenido, std::string(), c.Bytes());
  const int pagina = reservar();
  empezarObjeto(pagina);
  buffer_ += "<< ";
  buffer_ += dic;
  buffer_ += " /Contents ";
  agregarRef(buffer_, contenido);
  escribir(" >>\nendobj\n");
  paginas_.push_back(pagina);
  return static_cast<int>(paginas_.size());
}

// Only noted here, since each entry links to its neighbours. The page must be a number that Pagina
// has returned, because Terminar uses it as an index.
void Fichero::Marcador(const std::string& p_strTituloAnsi, int pagina) {
  marcadores_.push_back({p_strTituloAnsi, pagina});
}

void Fichero::Terminar() {
  if (roto_) fallar(error_);
  std::string s;
  // The outline: one entry a form printed, in order.
  int raiz = 0;
  if (!marcadores_.empty()) {
    raiz = reservar();
    // The entries get consecutive numbers after the root, so neighbours are n - 1 and n + 1: with
    // root 10 and three entries they are 11, 12 and 13.
    const int primera = static_cast<int>(offsets_.size()) + 1;
    for (std::size_t i = 0; i < marcadores_.size(); ++i) reservar();
    const int ultima = static_cast<int>(offsets_.size());
    for (std::size_t i = 0; i < marcadores_.size(); ++i) {
      const int n = primera + static_cast<int>(i);
      empezarObjeto(n);
      s = "<< /Title ";
      agregarTextoUnicode(s, marcadores_[i].titulo);
      s += " /Parent ";
      agregarRef(s, raiz);
      if (n > primera) {
        s += " /Prev ";
        agregarRef(s, n - 1);
      }
      if (n < ultima) {
        s += " /Next ";
        agregarRef(s, n + 1);
      }
      s += " /Dest [";
      agregarRef(s, paginas_[static_cast<std::size_t>(marcadores_[i].pagina - 1)]);
      // The nulls leave the viewer's position and zoom as they are when it jumps to the page.
      s += " /XYZ null null null] >>\nendobj\n";
      escribir(s);
    }
    empezarObjeto(raiz);
    s = "<< /Type /Outlines /First ";
    agregarRef(s, primera);
    s += " /Last ";
    agregarRef(s, ultima);
    s += " /Count ";
    agregarEntero(s, static_cast<long long>(marcadores_.size()));
    s += " >>\nendobj\n";
    escribir(s);
  }
  // The page tree and the catalogue take the numbers reserved by the constructor; their place in
  // the file does not matter, as the table gives it.
  empezarObjeto(2);
  s = "<< /Type /Pages /Kids [";
  for (std::size_t i = 0; i < paginas_.size(); ++i) {
    if (i > 0) s += ' ';
    agregarRef(s, paginas_[i]);
  }
  s += "] /Count ";
  agregarEntero(s, static_cast<long long>(paginas_.size()));
  s += " >>\nendobj\n";
  escribir(s);
  empezarObjeto(1);
  s = "<< /Type /Catalog /Pages 2 0 R";
  if (raiz != 0) {
    s += " /Outlines ";
    agregarRef(s, raiz);
    s += " /PageMode /UseOutlines";
  }
  s += " >>\nendobj\n";
  escribir(s);
  const int info = reservar();
  empezarObjeto(info);
  s = "<< /Title ";
  agregarTextoUnicode(s, titulo_);
  s += " /Creator (Quarnel) /Producer (Quarnel) >>\nendobj\n";
  escribir(s);

  // The cross-reference table: 20 bytes an object.
  const std::uint64_t tabla = escritos_ + buffer_.size();
  // From here on no object may be added, as the count is fixed. It is one more than the objects
  // because entry 0, the head of the free list, comes first.
  s = "xref\n0 ";
  agregarEntero(s, static_cast<long long>(offsets_.size()) + 1);
  s += "\n0000000000 65535 f \n";
  escribir(s);
  for (std::uint64_t o : offsets_) {
    char linea[21];
    char* p = linea + 10;
    // Fills ten digits from right to left, with zeros in front: 15 becomes 0000000015. The other
    // ten bytes complete the fixed 20 that let a reader jump straight to an entry.
    for (std::uint64_t v = o; p > linea; v /= 10) *--p = static_cast<char>('0' + v % 10);
    std::memcpy(linea + 10, " 00000 n \n", 10);
    buffer_.append(linea, 20);
  }
  s = "trailer\n<< /Size ";
  agregarEntero(s, static_cast<long long>(offsets_.size()) + 1);
  s += " /Root 1 0 R /Info ";
  agregarRef(s, info);
  s += " >>\nstartxref\n";
  agregarEntero(s, static_cast<long long>(tabla));
  s += "\n%%EOF\n";
  escribir(s);
  vaciar();
  const int fd = fd_;
  // Cleared before closing, so that the destructor does not close the descriptor again if fallar
  // raises. The result of close counts too, as some file systems report a failed write only there.
  fd_ = -1;
  if (::close(fd) != 0) fallar(errno);
}

}  // namespace carvow
