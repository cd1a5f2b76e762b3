#include "outside/carvow/Dibujo.h"

#include <algorithm>
#include <cmath>

#include "outside/carvow/Png.h"
#include "runtime/Fault.h"
#include "runtime/ImageStore.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"

namespace carvow {
namespace {

constexpr double kMmPorPunto = 25.4 / 72.0;
constexpr double kCentesimaDePulgada = 0.254;  // mm
// A box: its number in bold on the tab; the first line of its label has its
// baseline this far below the top (mm), a second line one line further
// (line height in mm a point of the label's size); the value's baseline is
// this far above the bottom.
constexpr double kPuntosNumero = 6.5;
constexpr double kBaseEtiqueta = 2.1;
constexpr double kInterlineaEtiqueta = 0.36;
constexpr double kBaseValor = 1.1;
// A box at least this high may take its label in two lines.
constexpr double kAltoDosLineas = 7.0;

Fuente fuenteDe(bool negrita) { return negrita ? Fuente::Negrita : Fuente::Normal; }

// Writes the text with its baseline at y, within [x, x + ancho] by the
// alignment, at the size AjustarTexto gives it.
void escribir(Contenido& c, const std::string& ansi, double x, double y, double ancho, double puntos, bool negrita,
              Alineacion alineacion) {
  if (ansi.empty()) return;
  const Ajuste a = AjustarTexto(ansi, puntos, negrita, ancho);
  double xi = x;
  if (alineacion == Alineacion::Derecha) xi = x + ancho - a.avance;
  if (alineacion == Alineacion::Centro) xi = x + (ancho - a.avance) / 2;
  c.Texto(xi, y, ansi, a.puntos, fuenteDe(negrita));
}

// The text of an element's value: "" for a value of zeros alone when the
// element prints zero blank.
std::string valorDe(const Elemento& e, const Valores& valores) {
  std::string v = valores(e.clave);
  if (e.vacioSiCero && !v.empty() && v.find_first_not_of('0') == std::string::npos) v.clear();
  return v;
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
  const DisposicionCasilla d = DisponerCasilla(e);
  if (parte == Parte::Variable) {
    escribir(c, valorDe(e, valores), d.x, d.yValor, d.ancho, d.puntosValor, false, e.alineacion);
    return;
  }
  if (d.pestana > 0) {
    c.Rectangulo(e.x, e.y, d.pestana, e.alto, 0, 0.85);
    escribir(c, e.numero, e.x, e.y + e.alto / 2 + 1.0, d.pestana, kPuntosNumero, true, Alineacion::Centro);
  }
  c.Rectangulo(e.x, e.y, e.ancho, e.alto, 0.25, -1);
  if (d.pestana > 0) c.Linea(e.x + d.pestana, e.y, e.x + d.pestana, e.y + e.alto, 0.25);
  c.Gris(0.25);
  for (std::size_t i = 0; i < d.etiqueta.lineas.size(); ++i)
    c.Texto(d.x, d.yEtiqueta + static_cast<double>(i) * d.interlinea, d.etiqueta.lineas[i], d.etiqueta.puntos,
            Fuente::Normal);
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
// edges. A one-bit picture named by a value (a barcode, one pixel a module)
// gets pixels of a whole number of hundredths of an inch, as many as the
// place allows, with its corner on the page's grid of hundredths of an inch:
// every module then covers whole dots of a 100, 200, 300 or 600 dpi printer
// or rendering. In a place too small for that it is scaled to fit like any
// other picture.
void imagen(Contenido& c, const Elemento& e, const ImagenRef& i) {
  if (i->ancho <= 0 || i->alto <= 0) return;
  if (i->unBit && e.tipo == Elemento::Tipo::ImagenValor) {
    const Colocacion r = ColocarUnBit(e.x, e.y, e.ancho, e.alto, i->ancho, i->alto);
    if (r.modulo > 0) {
      c.Dibujo(i, r.x, r.y, i->ancho * r.modulo, i->alto * r.modulo);
      return;
    }
  }
  const double escala = std::min(e.ancho / i->ancho, e.alto / i->alto);
  c.Dibujo(i, e.x, e.y, i->ancho * escala, i->alto * escala);
}

std::string rutaDe(const Elemento& e, const Valores& valores, const std::string& rutaWMF) {
  if (e.tipo == Elemento::Tipo::Imagen) return RutaImagen(rutaWMF, e.texto);
  return valores(e.clave);
}

// The label split at its blanks into lines, each the longest run of words
// that fits `ancho` mm at that size (a word wider than that alone on its
// line); true when that makes at most `lineas` lines, each within the room.
bool partirEtiqueta(const std::string& texto, double puntos, double ancho, std::size_t lineas,
                    std::vector<std::string>& partes) {
  partes.clear();
  bool cabe = true;
  std::string linea;
  for (const std::string& palabra : rt::Split(texto, ' ')) {
    if (palabra.empty()) continue;
    const std::string junta = linea.empty() ? palabra : linea + " " + palabra;
    if (linea.empty() || AnchoTexto(junta, puntos, Fuente::Normal) <= ancho) {
      linea = junta;
    } else {
      partes.push_back(linea);
      linea = palabra;
    }
    cabe = cabe && AnchoTexto(linea, puntos, Fuente::Normal) <= ancho;
  }
  if (!linea.empty()) partes.push_back(linea);
  return cabe && partes.size() <= lineas;
}

}  // namespace

Ajuste AjustarTexto(std::string_view ansi, double puntos, bool negrita, double ancho) {
  Ajuste a;
  a.puntos = puntos;
  a.avance = AnchoTexto(ansi, puntos, fuenteDe(negrita));
  if (ancho <= 0 || a.avance <= ancho) return a;
  const double cabe = puntos * ancho / a.avance;
  a.puntos = std::min(puntos, std::max(cabe, kPuntosMinimos));
  a.avance = AnchoTexto(ansi, a.puntos, fuenteDe(negrita));
  a.cabe = cabe >= kPuntosMinimos;
  return a;
}

Etiqueta AjustarEtiqueta(const std::string& texto, double ancho, bool dosLineas) {
  Etiqueta r;
  if (rt::TrimBlanks(texto).empty()) return r;
  // One line leaves the value the most height: it is tried first at every
  // size, then two lines.
  for (double puntos = kPuntosEtiqueta; puntos >= kPuntosMinimos - 1e-9; puntos -= 0.25) {
    r.puntos = puntos;
    r.lineas = {texto};
    if (AnchoTexto(texto, puntos, Fuente::Normal) <= ancho) return r;
  }
  for (double puntos = kPuntosEtiqueta; dosLineas && puntos >= kPuntosMinimos - 1e-9; puntos -= 0.25) {
    r.puntos = puntos;
    if (partirEtiqueta(texto, puntos, ancho, 2, r.lineas)) return r;
  }
  // Not even at the smallest size: at that size, running past the room, in
  // two lines where the box has room for them (the second holds the rest).
  r.puntos = kPuntosMinimos;
  r.cabe = false;
  r.lineas = {texto};
  if (!dosLineas) return r;
  partirEtiqueta(texto, r.puntos, ancho, 2, r.lineas);
  if (r.lineas.size() > 2) {
    std::string resto = r.lineas[1];
    for (std::size_t i = 2; i < r.lineas.size(); ++i) resto += " " + r.lineas[i];
    r.lineas.resize(1);
    r.lineas.push_back(resto);
  }
  return r;
}

DisposicionCasilla DisponerCasilla(const Elemento& e) {
  DisposicionCasilla d;
  if (!e.numero.empty()) d.pestana = std::max(6.0, AnchoTexto(e.numero, kPuntosNumero, Fuente::Negrita) + 2);
  d.x = e.x + d.pestana + 1;
  d.ancho = e.ancho - d.pestana - 2;
  d.etiqueta = AjustarEtiqueta(e.texto, d.ancho, e.alto >= kAltoDosLineas);
  d.yEtiqueta = e.y + kBaseEtiqueta;
  d.interlinea = kInterlineaEtiqueta * d.etiqueta.puntos;
  // The value takes the height the label leaves: all of it without a label.
  double arriba = 1.6;
  if (!d.etiqueta.lineas.empty())
    arriba = kBaseEtiqueta + 0.9 + static_cast<double>(d.etiqueta.lineas.size() - 1) * d.interlinea;
  d.yValor = e.y + e.alto - kBaseValor;
  d.puntosValor = std::clamp((e.alto - arriba) / kMmPorPunto, kPuntosValorMinimos, kPuntosValorMaximos);
  return d;
}

Colocacion ColocarUnBit(double x, double y, double ancho, double alto, int pixelesAncho, int pixelesAlto) {
  Colocacion r;
  if (pixelesAncho <= 0 || pixelesAlto <= 0) return r;
  // A grid point a hair inside the place still counts as on it.
  const auto enRejilla = [](double mm) { return std::ceil(mm / kCentesimaDePulgada - 1e-6) * kCentesimaDePulgada; };
  r.x = enRejilla(x);
  r.y = enRejilla(y);
  const double veces = std::floor(std::min((x + ancho - r.x) / (pixelesAncho * kCentesimaDePulgada),
                                           (y + alto - r.y) / (pixelesAlto * kCentesimaDePulgada)) +
                                  1e-6);
  if (veces >= 1) r.modulo = veces * kCentesimaDePulgada;
  return r;
}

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
        escribir(c, valorDe(e, valores), e.x, e.y, e.ancho, e.tamano, e.negrita, e.alineacion);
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
      escribir(c, valorDe(col, filas[i]), col.x, y, col.ancho, col.tamano, col.negrita, col.alineacion);
  }
}

}  // namespace carvow
