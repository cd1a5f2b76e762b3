#include "outside/carvow/Dibujo.h"

#include <algorithm>

#include "outside/carvow/Png.h"
#include "runtime/Fault.h"
#include "runtime/ImageStore.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"

namespace carvow {
namespace {

constexpr double kMmPorPunto = 25.4 / 72.0;
// A text is shrunk to fit its width, but never below this share of its size.
constexpr double kReduccionMinima = 0.35;

Fuente fuenteDe(bool negrita) { return negrita ? Fuente::Negrita : Fuente::Normal; }

// Writes the text with its baseline at y, within [x, x + ancho] by the
// alignment; a text wider than the room is made smaller to fit.
void escribir(Contenido& c, const std::string& ansi, double x, double y, double ancho, double puntos, bool negrita,
              Alineacion alineacion) {
  if (ansi.empty()) return;
  const Fuente fuente = fuenteDe(negrita);
  double avance = AnchoTexto(ansi, puntos, fuente);
  if (ancho > 0 && avance > ancho) {
    const double factor = std::max(kReduccionMinima, ancho / avance);
    puntos *= factor;
    avance *= factor;
  }
  double xi = x;
  if (alineacion == Alineacion::Derecha) xi = x + ancho - avance;
  if (alineacion == Alineacion::Centro) xi = x + (ancho - avance) / 2;
  c.Texto(xi, y, ansi, puntos, fuente);
}

std::string sustituir(const std::string& texto, const DatosPagina& p) {
  if (texto.find('{') == std::string::npos) return texto;
  std::string t = rt::Replace(texto, "{P}", std::to_string(p.pagina));
  t = rt::Replace(t, "{T}", std::to_string(p.paginas));
  return rt::Replace(t, "{TITULO}", p.titulo);
}

// A numbered box: the number on a grey tab at the left, the label in small
// type at the top, the value at the bottom (amounts to the right).
// The fixed part is the frame, the tab and the label; the variable part
// the value.
void casilla(Contenido& c, Parte parte, const Elemento& e, const Valores& valores) {
  double tab = 0;
  if (!e.numero.empty()) tab = std::max(6.0, AnchoTexto(e.numero, 6.5, Fuente::Negrita) + 2);
  const double x = e.x + tab + 1;
  const double ancho = e.ancho - tab - 2;
  if (parte == Parte::Variable) {
    // Without a label the value takes the whole height of the box.
    const double puntos = std::clamp((e.alto - (e.texto.empty() ? 1.6 : 3.0)) / kMmPorPunto, 5.0, 9.0);
    escribir(c, valores(e.clave), x, e.y + e.alto - 1.1, ancho, puntos, false, e.alineacion);
    return;
  }
  if (tab > 0) {
    c.Rectangulo(e.x, e.y, tab, e.alto, 0, 0.85);
    escribir(c, e.numero, e.x, e.y + e.alto / 2 + 1.0, tab, 6.5, true, Alineacion::Centro);
  }
  c.Rectangulo(e.x, e.y, e.ancho, e.alto, 0.25, -1);
  if (tab > 0) c.Linea(e.x + tab, e.y, e.x + tab, e.y + e.alto, 0.25);
  c.Gris(0.25);
  escribir(c, e.texto, x, e.y + 2.1, ancho, 5, false, Alineacion::Izquierda);
  c.Gris(0);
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
// top-left corner; its pixels are never smoothed, so a barcode keeps sharp
// edges.
void imagen(Contenido& c, const Elemento& e, const ImagenRef& i) {
  if (i->ancho <= 0 || i->alto <= 0) return;
  const double escala = std::min(e.ancho / i->ancho, e.alto / i->alto);
  c.Dibujo(i, e.x, e.y, i->ancho * escala, i->alto * escala);
}

std::string rutaDe(const Elemento& e, const Valores& valores, const std::string& rutaWMF) {
  if (e.tipo == Elemento::Tipo::Imagen) return RutaImagen(rutaWMF, e.texto);
  return valores(e.clave);
}

}  // namespace

ImagenRef ImagenesFijas::Leer(const std::string& p_strRuta) {
  Leida ahora;
  if (!rt::GetFileState(p_strRuta, ahora.estado) || !ahora.estado.regular)
    rt::raise(rt::kFileNotFound, "No se encuentra la imagen " + p_strRuta);
  auto it = leidas_.find(p_strRuta);
  if (it != leidas_.end()) {
    if (it->second.estado == ahora.estado) return it->second.imagen;
    leidas_.erase(it);
  }
  ahora.imagen = LeerPng(p_strRuta);
  ++lecturas_;
  return leidas_.emplace(p_strRuta, ahora).first->second.imagen;
}

ImagenRef Imagenes::Leer(const std::string& p_strRuta, bool p_booFija) {
  auto it = leidas_.find(p_strRuta);
  if (it != leidas_.end()) return it->second;
  ImagenRef i;
  if (p_booFija && fijas_ != nullptr) {
    i = fijas_->Leer(p_strRuta);
  } else if (auto guardada = rt::FindImage(p_strRuta)) {
    i = DeImagenUnBit(*guardada);
  } else {
    i = LeerPng(p_strRuta);
  }
  leidas_.emplace(p_strRuta, i);
  return i;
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

void Dibujar(Contenido& c, Parte parte, const Formulario& f, const Valores& valores, const std::string& p_strRutaWMF,
             Imagenes& imagenes, const DatosPagina& pagina, const std::vector<Valores>& filas) {
  for (const Elemento& e : f.elementos) {
    // A box is in both parts: its value is variable.
    if (e.tipo != Elemento::Tipo::Casilla && esFijo(e) != (parte == Parte::Fija)) continue;
    switch (e.tipo) {
      case Elemento::Tipo::Texto:
        escribir(c, sustituir(e.texto, pagina), e.x, e.y, e.ancho, e.tamano, e.negrita, e.alineacion);
        break;
      case Elemento::Tipo::Valor:
        escribir(c, valores(e.clave), e.x, e.y, e.ancho, e.tamano, e.negrita, e.alineacion);
        break;
      case Elemento::Tipo::Casilla: casilla(c, parte, e, valores); break;
      case Elemento::Tipo::Recuadro: c.Rectangulo(e.x, e.y, e.ancho, e.alto, e.grosor, e.gris); break;
      case Elemento::Tipo::Linea: c.Linea(e.x, e.y, e.x2, e.y2, e.grosor); break;
      case Elemento::Tipo::Imagen:
      case Elemento::Tipo::ImagenValor: {
        const std::string ruta = rutaDe(e, valores, p_strRutaWMF);
        if (e.tipo == Elemento::Tipo::ImagenValor && rt::TrimBlanks(ruta).empty()) break;
        imagen(c, e, imagenes.Leer(ruta, e.tipo == Elemento::Tipo::Imagen));
        break;
      }
    }
  }
  if (parte == Parte::Fija) return;
  for (std::size_t i = 0; i < filas.size(); ++i) {
    const double y = f.filas.y + static_cast<double>(i) * f.filas.alto;
    for (const Elemento& col : f.filas.columnas)
      escribir(c, filas[i](col.clave), col.x, y, col.ancho, col.tamano, col.negrita, col.alineacion);
  }
}

}  // namespace carvow
