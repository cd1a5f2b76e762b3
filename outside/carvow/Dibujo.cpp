#include "outside/carvow/Dibujo.h"

#include <algorithm>

#include "runtime/CodePage.h"
#include "runtime/Fault.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"

namespace carvow {
namespace {

constexpr double kMmPorPunto = 25.4 / 72.0;
constexpr char kFuente[] = "DejaVu Sans";
// A text is shrunk to fit its width, but never below this share of its size.
constexpr double kReduccionMinima = 0.35;

void fuente(cairo_t* cr, double puntos, bool negrita) {
  cairo_select_font_face(cr, kFuente, CAIRO_FONT_SLANT_NORMAL,
                         negrita ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, puntos * kMmPorPunto);
}

// Strokes the current path with a line `grosor` mm wide. The pen is set in
// page units: with the millimetre scale in force cairo writes every stroke
// inside a matrix change of its own, which the page does not need.
void trazar(cairo_t* cr, double grosor) {
  cairo_matrix_t mm;
  cairo_get_matrix(cr, &mm);
  double ancho = grosor, nada = 0;
  cairo_user_to_device_distance(cr, &ancho, &nada);
  cairo_identity_matrix(cr);
  cairo_set_line_width(cr, ancho);
  cairo_stroke(cr);
  cairo_set_matrix(cr, &mm);
}

// Writes the text with its baseline at y, within [x, x + ancho] by the
// alignment; a text wider than the room is made smaller to fit.
void escribir(cairo_t* cr, Medidas& medidas, const std::string& ansi, double x, double y, double ancho, double puntos,
              bool negrita, Alineacion alineacion) {
  if (ansi.empty()) return;
  const std::string utf8 = rt::AnsiToUtf8(ansi);
  fuente(cr, puntos, negrita);
  Medidas::Texto* texto = &medidas.Medir(cr, utf8, puntos, negrita);
  if (ancho > 0 && texto->avance > ancho) {
    const double factor = std::max(kReduccionMinima, ancho / texto->avance);
    fuente(cr, puntos * factor, negrita);
    texto = &medidas.Medir(cr, utf8, puntos * factor, negrita);
  }
  const double avance = texto->avance;
  double xi = x;
  if (alineacion == Alineacion::Derecha) xi = x + ancho - avance;
  if (alineacion == Alineacion::Centro) xi = x + (ancho - avance) / 2;
  cairo_move_to(cr, xi, y);
  medidas.Escribir(cr, utf8, *texto);
}

std::string sustituir(const std::string& texto, const DatosPagina& p) {
  if (texto.find('{') == std::string::npos) return texto;
  std::string t = rt::Replace(texto, "{P}", std::to_string(p.pagina));
  t = rt::Replace(t, "{T}", std::to_string(p.paginas));
  return rt::Replace(t, "{TITULO}", p.titulo);
}

void rectangulo(cairo_t* cr, double x, double y, double w, double h, double grosor, double gris) {
  cairo_rectangle(cr, x, y, w, h);
  if (gris >= 0) {
    cairo_set_source_rgb(cr, gris, gris, gris);
    if (grosor > 0)
      cairo_fill_preserve(cr);
    else
      cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
  }
  if (grosor > 0) trazar(cr, grosor);
  cairo_new_path(cr);
}

// A numbered box: the number on a grey tab at the left, the label in small
// type at the top, the value at the bottom (amounts to the right).
// The fixed part is the frame, the tab and the label; the variable part
// the value.
void casilla(cairo_t* cr, Parte parte, Medidas& medidas, const Elemento& e, const Valores& valores) {
  double tab = 0;
  if (!e.numero.empty()) {
    fuente(cr, 6.5, true);
    tab = std::max(6.0, medidas.Medir(cr, rt::AnsiToUtf8(e.numero), 6.5, true).avance + 2);
  }
  const double x = e.x + tab + 1;
  const double ancho = e.ancho - tab - 2;
  if (parte == Parte::Variable) {
    // Without a label the value takes the whole height of the box.
    const double puntos = std::clamp((e.alto - (e.texto.empty() ? 1.6 : 3.0)) / kMmPorPunto, 5.0, 9.0);
    escribir(cr, medidas, valores(e.clave), x, e.y + e.alto - 1.1, ancho, puntos, false, e.alineacion);
    return;
  }
  if (tab > 0) {
    rectangulo(cr, e.x, e.y, tab, e.alto, 0, 0.85);
    escribir(cr, medidas, e.numero, e.x, e.y + e.alto / 2 + 1.0, tab, 6.5, true, Alineacion::Centro);
  }
  rectangulo(cr, e.x, e.y, e.ancho, e.alto, 0.25, -1);
  if (tab > 0) {
    cairo_move_to(cr, e.x + tab, e.y);
    cairo_line_to(cr, e.x + tab, e.y + e.alto);
    trazar(cr, 0.25);
  }
  cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
  escribir(cr, medidas, e.texto, x, e.y + 2.1, ancho, 5, false, Alineacion::Izquierda);
  cairo_set_source_rgb(cr, 0, 0, 0);
}

// Whether the element, or a box's frame, tab and label, is in the fixed part.
bool esFijo(const Elemento& e) {
  switch (e.tipo) {
    case Elemento::Tipo::Texto: return e.texto.find('{') == std::string::npos;
    case Elemento::Tipo::Casilla:
    case Elemento::Tipo::Recuadro:
    case Elemento::Tipo::Linea:
    case Elemento::Tipo::Imagen: return true;
    case Elemento::Tipo::Valor:
    case Elemento::Tipo::ImagenValor: return false;
  }
  return false;
}

// The picture scaled to fit the place, keeping its proportions, at its
// top-left corner; barcode images keep sharp edges.
void imagen(cairo_t* cr, const Elemento& e, cairo_surface_t* s, bool nitida) {
  const int w = cairo_image_surface_get_width(s);
  const int h = cairo_image_surface_get_height(s);
  if (w <= 0 || h <= 0) return;
  const double escala = std::min(e.ancho / w, e.alto / h);
  cairo_save(cr);
  cairo_translate(cr, e.x, e.y);
  cairo_scale(cr, escala, escala);
  cairo_set_source_surface(cr, s, 0, 0);
  if (nitida) cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_restore(cr);
}

std::string rutaDe(const Elemento& e, const Valores& valores, const std::string& rutaWMF) {
  if (e.tipo == Elemento::Tipo::Imagen) return RutaImagen(rutaWMF, e.texto);
  return valores(e.clave);
}

}  // namespace

namespace {

[[noreturn]] void noSeEncuentra(const std::string& ruta) {
  rt::raise(rt::kFileNotFound, "No se encuentra la imagen " + ruta);
}

// The picture of a PNG file; fault 53 when it is not one.
cairo_surface_t* leerPng(const std::string& ruta) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(ruta.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    rt::raise(rt::kFileNotFound, "La imagen " + ruta + " no es una imagen PNG legible");
  }
  return s;
}

}  // namespace

ImagenesFijas::~ImagenesFijas() {
  for (auto& [ruta, l] : leidas_) cairo_surface_destroy(l.imagen);
}

cairo_surface_t* ImagenesFijas::Leer(const std::string& p_strRuta) {
  Leida ahora;
  if (!rt::GetFileState(p_strRuta, ahora.estado) || !ahora.estado.regular) noSeEncuentra(p_strRuta);
  auto it = leidas_.find(p_strRuta);
  if (it != leidas_.end()) {
    const Leida& l = it->second;
    if (l.estado == ahora.estado) return cairo_surface_reference(l.imagen);
    cairo_surface_destroy(l.imagen);
    leidas_.erase(it);
  }
  ahora.imagen = leerPng(p_strRuta);
  ++lecturas_;
  leidas_.emplace(p_strRuta, ahora);
  return cairo_surface_reference(ahora.imagen);
}

Medidas::Texto& Medidas::Medir(cairo_t* cr, const std::string& p_strUtf8, double puntos, bool negrita) {
  // Texts that change with every declaration would make the store grow
  // without end; past the bound it is started again.
  constexpr std::size_t kMaximo = 8000;
  std::string clave = p_strUtf8;
  clave.push_back('\0');
  clave.push_back(negrita ? 'B' : 'N');
  clave.append(reinterpret_cast<const char*>(&puntos), sizeof puntos);
  auto it = textos_.find(clave);
  if (it != textos_.end()) return it->second;
  cairo_text_extents_t ext;
  cairo_text_extents(cr, p_strUtf8.c_str(), &ext);
  if (textos_.size() >= kMaximo) textos_.clear();
  Texto& t = textos_[std::move(clave)];
  t.avance = ext.x_advance;
  return t;
}

void Medidas::Escribir(cairo_t* cr, const std::string& p_strUtf8, Texto& texto) {
  cairo_scaled_font_t* fuente = cairo_get_scaled_font(cr);
  if (!texto.conGlifos) {
    // The glyphs and clusters cairo_show_text would make, and each glyph's
    // advance, so that the glyphs can be placed from any point the way it
    // places them.
    cairo_glyph_t* glifos = nullptr;
    int nGlifos = 0;
    cairo_text_cluster_t* grupos = nullptr;
    int nGrupos = 0;
    cairo_text_cluster_flags_t sentido;
    if (cairo_scaled_font_text_to_glyphs(fuente, 0, 0, p_strUtf8.data(), static_cast<int>(p_strUtf8.size()), &glifos,
                                         &nGlifos, &grupos, &nGrupos, &sentido) != CAIRO_STATUS_SUCCESS) {
      cairo_glyph_free(glifos);
      cairo_text_cluster_free(grupos);
      cairo_show_text(cr, p_strUtf8.c_str());
      return;
    }
    for (int i = 0; i < nGlifos; ++i) {
      cairo_glyph_t g = glifos[i];
      g.x = 0;
      g.y = 0;
      cairo_text_extents_t ext;
      cairo_scaled_font_glyph_extents(fuente, &g, 1, &ext);
      texto.glifos.push_back(g.index);
      texto.avancesX.push_back(ext.x_advance);
      texto.avancesY.push_back(ext.y_advance);
    }
    texto.grupos.assign(grupos, grupos + nGrupos);
    texto.sentido = sentido;
    texto.conGlifos = true;
    cairo_glyph_free(glifos);
    cairo_text_cluster_free(grupos);
  }
  if (texto.glifos.empty()) return;
  double x = 0, y = 0;
  cairo_get_current_point(cr, &x, &y);
  std::vector<cairo_glyph_t> glifos(texto.glifos.size());
  for (std::size_t i = 0; i < glifos.size(); ++i) {
    glifos[i].index = texto.glifos[i];
    glifos[i].x = x;
    glifos[i].y = y;
    x += texto.avancesX[i];
    y += texto.avancesY[i];
  }
  cairo_show_text_glyphs(cr, p_strUtf8.data(), static_cast<int>(p_strUtf8.size()), glifos.data(),
                         static_cast<int>(glifos.size()), texto.grupos.data(), static_cast<int>(texto.grupos.size()),
                         texto.sentido);
}

Imagenes::~Imagenes() {
  for (auto& [ruta, s] : leidas_) cairo_surface_destroy(s);
}

cairo_surface_t* Imagenes::Leer(const std::string& p_strRuta, bool p_booFija) {
  auto it = leidas_.find(p_strRuta);
  if (it != leidas_.end()) return it->second;
  cairo_surface_t* s = nullptr;
  if (p_booFija && fijas_ != nullptr) {
    s = fijas_->Leer(p_strRuta);
  } else {
    if (!rt::FileExists(p_strRuta)) noSeEncuentra(p_strRuta);
    s = leerPng(p_strRuta);
  }
  leidas_.emplace(p_strRuta, s);
  return s;
}

std::string RutaImagen(const std::string& p_strRutaWMF, const std::string& p_strFichero) {
  if (p_strRutaWMF.empty()) return p_strFichero;
  const char ultimo = p_strRutaWMF.back();
  return (ultimo == '/' || ultimo == '\\') ? p_strRutaWMF + p_strFichero : p_strRutaWMF + "/" + p_strFichero;
}

void Preparar(const Formulario& f, const Valores& valores, const std::string& p_strRutaWMF, Imagenes& imagenes) {
  for (const Elemento& e : f.elementos) {
    if (e.tipo != Elemento::Tipo::Imagen && e.tipo != Elemento::Tipo::ImagenValor) continue;
    const std::string ruta = rutaDe(e, valores, p_strRutaWMF);
    if (e.tipo == Elemento::Tipo::ImagenValor && rt::TrimBlanks(ruta).empty()) continue;  // no picture given
    imagenes.Leer(ruta, e.tipo == Elemento::Tipo::Imagen);
  }
}

void Dibujar(cairo_t* cr, Parte parte, const Formulario& f, const Valores& valores, const std::string& p_strRutaWMF,
             Imagenes& imagenes, Medidas& medidas, const DatosPagina& pagina, const std::vector<Valores>& filas) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  for (const Elemento& e : f.elementos) {
    // A box is in both parts: its value is variable.
    if (e.tipo != Elemento::Tipo::Casilla && esFijo(e) != (parte == Parte::Fija)) continue;
    switch (e.tipo) {
      case Elemento::Tipo::Texto:
        escribir(cr, medidas, sustituir(e.texto, pagina), e.x, e.y, e.ancho, e.tamano, e.negrita, e.alineacion);
        break;
      case Elemento::Tipo::Valor:
        escribir(cr, medidas, valores(e.clave), e.x, e.y, e.ancho, e.tamano, e.negrita, e.alineacion);
        break;
      case Elemento::Tipo::Casilla: casilla(cr, parte, medidas, e, valores); break;
      case Elemento::Tipo::Recuadro: rectangulo(cr, e.x, e.y, e.ancho, e.alto, e.grosor, e.gris); break;
      case Elemento::Tipo::Linea:
        cairo_move_to(cr, e.x, e.y);
        cairo_line_to(cr, e.x2, e.y2);
        trazar(cr, e.grosor);
        break;
      case Elemento::Tipo::Imagen:
      case Elemento::Tipo::ImagenValor: {
        const std::string ruta = rutaDe(e, valores, p_strRutaWMF);
        if (e.tipo == Elemento::Tipo::ImagenValor && rt::TrimBlanks(ruta).empty()) break;
        imagen(cr, e, imagenes.Leer(ruta, e.tipo == Elemento::Tipo::Imagen), e.tipo == Elemento::Tipo::ImagenValor);
        break;
      }
    }
  }
  if (parte == Parte::Fija) return;
  for (std::size_t i = 0; i < filas.size(); ++i) {
    const double y = f.filas.y + static_cast<double>(i) * f.filas.alto;
    for (const Elemento& c : f.filas.columnas)
      escribir(cr, medidas, filas[i](c.clave), c.x, y, c.ancho, c.tamano, c.negrita, c.alineacion);
  }
}

}  // namespace carvow
