// The print processor: forms from DEF_IMP.TXT drawn with cairo into one PDF
// file per print job.
//
// A job opens with the first form printed after the last FinImpresion; its
// pages go to a temporary file in the printer's folder, and FinImpresion puts
// the finished file in place under its final name, so a job's file is there
// whole or not at all. A page is drawn only after every picture it needs was
// read, so a form that faults leaves no half-drawn page behind.
#include "interfaces/ClsProcesadorImpresion.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

#include "outside/carvow/Definicion.h"
#include "outside/carvow/Dibujo.h"
#include "runtime/Clock.h"
#include "runtime/CodePage.h"
#include "runtime/Fault.h"
#include "runtime/ProgramFolder.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"
#include "runtime/Trap.h"

namespace {

constexpr double kPuntosPorMm = 72.0 / 25.4;
constexpr char kCarpetaTrabajos[] = "_IMPRESION";

// The job being printed.
struct Trabajo {
  cairo_surface_t* pdf = nullptr;
  std::string temporal;  // the file the pages go to
  std::string carpeta;   // the printer's folder
  std::string titulo;    // title of the job's first form
  int paginas = 0;
  bool roto = false;  // a page could not be written: the job is dropped
};

// The printer's folder name: the printer as given, "PDF" when there is none;
// a name that would leave the folder _IMPRESION is made harmless.
std::string nombreImpresora(const std::string& p_strImpresora) {
  std::string n = rt::TrimBlanks(rt::AnsiToUtf8(p_strImpresora));
  for (char& c : n)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32) c = '_';
  if (n.empty() || n == "." || n == "..") n = "PDF";
  return n;
}

// The job title as part of a file name.
std::string nombreTitulo(const std::string& p_strTitulo) {
  std::string n = rt::TrimBlanks(rt::AnsiToUtf8(p_strTitulo));
  for (char& c : n) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
        c == '|')
      c = '_';
  }
  while (!n.empty() && n.back() == '.') n.pop_back();
  if (n.empty()) n = "Impresion";
  return n;
}

std::string dosCifras(int n) { return rt::ZeroPad(n, 2); }

}  // namespace

struct ClsProcesadorImpresion::Datos {
  carvow::Formularios formularios;
  std::string impresora;
  std::string rutaWMF;
  Trabajo trabajo;
  int secuencia = 0;
  carvow::ImagenesFijas imagenesFijas;  // the picture folder's pictures, decoded once
  carvow::Medidas medidas;              // widths of the texts written

  // The fixed part of each form printed, drawn once: every page paints it
  // and draws its variable part over it. cairo writes it in each PDF file
  // as one form object, which costs less than writing its elements page by
  // page. A part drawn before a picture was decoded (again) is drawn anew.
  struct ParteFija {
    cairo_surface_t* grabacion = nullptr;
    long lecturas = -1;  // imagenesFijas.Lecturas() when it was drawn
  };
  std::map<std::string, ParteFija> partesFijas;

  ~Datos() { olvidarPartesFijas(); }

  void olvidarPartesFijas() {
    for (auto& [codigo, p] : partesFijas) cairo_surface_destroy(p.grabacion);
    partesFijas.clear();
  }

  // The form's fixed part, drawn with the pictures already read for the
  // call, in the fonts of the job's PDF file.
  cairo_surface_t* parteFija(const carvow::Formulario& f, const carvow::Valores& valores, carvow::Imagenes& imagenes,
                             const carvow::DatosPagina& datos) {
    ParteFija& p = partesFijas[f.codigo];
    if (p.grabacion != nullptr && p.lecturas == imagenesFijas.Lecturas()) return p.grabacion;
    if (p.grabacion != nullptr) cairo_surface_destroy(p.grabacion);
    p = ParteFija{};
    const cairo_rectangle_t pagina{0, 0, f.ancho * kPuntosPorMm, f.alto * kPuntosPorMm};
    cairo_surface_t* grabacion = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &pagina);
    cairo_t* cr = cairo_create(grabacion);
    // The texts are measured and shaped as on the PDF page itself.
    cairo_font_options_t* opciones = cairo_font_options_create();
    cairo_surface_get_font_options(trabajo.pdf, opciones);
    cairo_set_font_options(cr, opciones);
    cairo_font_options_destroy(opciones);
    cairo_scale(cr, kPuntosPorMm, kPuntosPorMm);
    carvow::Dibujar(cr, carvow::Parte::Fija, f, valores, rutaWMF, imagenes, medidas, datos, {});
    const cairo_status_t estado = cairo_status(cr);
    cairo_destroy(cr);
    if (estado != CAIRO_STATUS_SUCCESS || cairo_surface_status(grabacion) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(grabacion);
      rt::raise(rt::kDeviceIO,
                std::string("Error al dibujar el formulario ") + f.codigo + ": " + cairo_status_to_string(estado));
    }
    p.grabacion = grabacion;
    p.lecturas = imagenesFijas.Lecturas();
    return grabacion;
  }

  std::string carpetaImpresora() const { return rt::ProgramPath(kCarpetaTrabajos, nombreImpresora(impresora)); }

  const carvow::Formulario& formulario(const std::string& codigo) const {
    auto it = formularios.find(rt::TrimBlanks(codigo));
    if (it == formularios.end())
      rt::raise(rt::kInvalidCall, "El formulario \"" + codigo + "\" no está en la definición de impresos");
    return it->second;
  }

  // Opens the job's PDF file when the job has none yet.
  void abrir(const std::string& titulo) {
    if (trabajo.pdf != nullptr) return;
    trabajo = Trabajo{};
    trabajo.carpeta = carpetaImpresora();
    std::error_code ec;
    std::filesystem::create_directories(trabajo.carpeta, ec);
    if (ec) rt::raise(rt::kPathNotFound, "No se puede crear la carpeta " + trabajo.carpeta + ": " + ec.message());
    std::string plantilla = trabajo.carpeta + "/.trabajo-XXXXXX";
    const int fd = ::mkstemp(plantilla.data());
    if (fd < 0) rt::raise(rt::kPathFileAccess, "No se puede crear el fichero de impresión en " + trabajo.carpeta);
    ::close(fd);
    cairo_surface_t* pdf = cairo_pdf_surface_create(plantilla.c_str(), 595.0, 842.0);
    if (cairo_surface_status(pdf) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(pdf);
      ::unlink(plantilla.c_str());
      rt::raise(rt::kPathFileAccess, "No se puede escribir el fichero de impresión " + plantilla);
    }
    cairo_pdf_surface_restrict_to_version(pdf, CAIRO_PDF_VERSION_1_5);
    const std::string utf8 = rt::AnsiToUtf8(titulo);
    cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE, utf8.c_str());
    cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATOR, "Quarnel");
    trabajo.pdf = pdf;
    trabajo.temporal = plantilla;
    trabajo.titulo = titulo;
  }

  // Draws the pages of one call. Every picture of every page is read before
  // the first page is begun.
  void imprimir(const carvow::Formulario& f, const carvow::Valores& valores,
                const std::vector<std::vector<carvow::Valores>>& paginas, const std::string& titulo) {
    carvow::Imagenes imagenes(&imagenesFijas);
    carvow::Preparar(f, valores, rutaWMF, imagenes);
    abrir(titulo);
    if (trabajo.roto) rt::raise(rt::kDeviceIO, "El trabajo de impresión no se puede seguir escribiendo");
    const int primera = trabajo.paginas + 1;
    cairo_surface_t* fija = parteFija(f, valores, imagenes, {titulo, 1, static_cast<int>(paginas.size())});
    for (std::size_t i = 0; i < paginas.size(); ++i) {
      cairo_pdf_surface_set_size(trabajo.pdf, f.ancho * kPuntosPorMm, f.alto * kPuntosPorMm);
      cairo_t* cr = cairo_create(trabajo.pdf);
      cairo_set_source_surface(cr, fija, 0, 0);
      cairo_paint(cr);
      cairo_scale(cr, kPuntosPorMm, kPuntosPorMm);
      carvow::DatosPagina datos{titulo, static_cast<int>(i) + 1, static_cast<int>(paginas.size())};
      carvow::Dibujar(cr, carvow::Parte::Variable, f, valores, rutaWMF, imagenes, medidas, datos, paginas[i]);
      cairo_show_page(cr);
      const cairo_status_t estado = cairo_status(cr);
      cairo_destroy(cr);
      if (estado != CAIRO_STATUS_SUCCESS || cairo_surface_status(trabajo.pdf) != CAIRO_STATUS_SUCCESS) {
        trabajo.roto = true;
        rt::raise(rt::kDeviceIO,
                  std::string("Error al dibujar el formulario ") + f.codigo + ": " + cairo_status_to_string(estado));
      }
      ++trabajo.paginas;
    }
    // One entry of the document outline per call, under its job title.
    const std::string utf8 = rt::AnsiToUtf8(titulo);
    const std::string destino = "page=" + std::to_string(primera);
    cairo_pdf_surface_add_outline(trabajo.pdf, CAIRO_PDF_OUTLINE_ROOT, utf8.c_str(), destino.c_str(),
                                  CAIRO_PDF_OUTLINE_FLAG_OPEN);
  }

  // The final name of the job's file: date, time, sequence number, title.
  std::string nombreFinal(int numero) const {
    const rt::Date d = rt::Now();
    return trabajo.carpeta + "/" + std::to_string(d.year) + dosCifras(d.month) + dosCifras(d.day) + "_" +
           dosCifras(d.hour) + dosCifras(d.minute) + dosCifras(d.second) + "_" + rt::ZeroPad(numero, 3) + "_" +
           nombreTitulo(trabajo.titulo) + ".pdf";
  }

  void descartar() {
    if (trabajo.pdf != nullptr) cairo_surface_destroy(trabajo.pdf);
    if (!trabajo.temporal.empty()) ::unlink(trabajo.temporal.c_str());
    trabajo = Trabajo{};
  }

  void terminar() {
    if (trabajo.pdf == nullptr) return;
    cairo_surface_finish(trabajo.pdf);
    const cairo_status_t estado = cairo_surface_status(trabajo.pdf);
    const bool vacio = trabajo.paginas == 0;
    if (estado != CAIRO_STATUS_SUCCESS || trabajo.roto) {
      descartar();
      rt::raise(rt::kDeviceIO,
                std::string("No se ha podido escribir el trabajo de impresión: ") + cairo_status_to_string(estado));
    }
    if (vacio) {
      descartar();
      return;
    }
    // A name not taken yet; the file is never put over another job's file.
    for (int intento = 0; intento < 1000; ++intento) {
      const std::string destino = nombreFinal(++secuencia);
      if (::renameat2(AT_FDCWD, trabajo.temporal.c_str(), AT_FDCWD, destino.c_str(), RENAME_NOREPLACE) == 0) {
        cairo_surface_destroy(trabajo.pdf);
        trabajo = Trabajo{};
        return;
      }
      if (errno != EEXIST) break;
    }
    const std::string temporal = trabajo.temporal;
    descartar();
    rt::raise(rt::kPathFileAccess, "No se puede dar nombre al trabajo de impresión " + temporal);
  }
};

ClsProcesadorImpresion::ClsProcesadorImpresion() : d_(std::make_unique<Datos>()) {}

ClsProcesadorImpresion::~ClsProcesadorImpresion() { d_->descartar(); }

bool ClsProcesadorImpresion::booCargarDefinicion(const std::string& p_strFichero) {
  rt::Trap trap("Cargar Definición de Impresos");
  trap([&] {
    d_->formularios = carvow::LeerDefinicion(p_strFichero);
    d_->olvidarPartesFijas();
  });
  return trap.ok();
}

void ClsProcesadorImpresion::strImpresora(const std::string& p_strImpresora) { d_->impresora = p_strImpresora; }

void ClsProcesadorImpresion::strRutaWMF(const std::string& p_strRutaWMF) { d_->rutaWMF = p_strRutaWMF; }

bool ClsProcesadorImpresion::booInicializar() {
  rt::Trap trap("Inicializar Impresión");
  trap([&] {
    const std::string carpeta = d_->carpetaImpresora();
    std::error_code ec;
    std::filesystem::create_directories(carpeta, ec);
    if (ec || !rt::DirectoryExists(carpeta)) rt::raise(rt::kPathNotFound, "No se puede crear la carpeta " + carpeta);
  });
  return trap.ok();
}

namespace {

// The text of the value under a key of a print-value collection.
carvow::Valores valoresDe(const rt::CollectionRef& p_col) {
  return [p_col](const std::string& clave) -> std::string {
    if (!p_col || !p_col->Exists(clave)) return std::string();
    const rt::Variant& v = p_col->Item(clave);
    return v.isObject() ? std::string() : v.toString();
  };
}

}  // namespace

void ClsProcesadorImpresion::Imprimir(const rt::CollectionRef& p_colValores, const std::string& p_strFormulario,
                                      const std::string& p_strTitulo) {
  const carvow::Formulario& f = d_->formulario(p_strFormulario);
  d_->imprimir(f, valoresDe(p_colValores), {{}}, p_strTitulo);
}

void ClsProcesadorImpresion::ImprimirListado(const rt::CollectionRef& p_colValores, const rt::CollectionRef& p_colFilas,
                                             const std::string& p_strFormulario, std::int16_t p_intFilas,
                                             const std::string& p_strTitulo) {
  const carvow::Formulario& f = d_->formulario(p_strFormulario);
  if (!f.filas.definidas)
    rt::raise(rt::kInvalidCall, "El formulario \"" + f.codigo + "\" no es un listado: no tiene FILAS");
  const int porPagina = p_intFilas > 0 ? p_intFilas : f.filas.porPagina;
  std::vector<std::vector<carvow::Valores>> paginas(1);
  const std::int32_t total = p_colFilas ? p_colFilas->Count() : 0;
  for (std::int32_t i = 1; i <= total; ++i) {
    if (static_cast<int>(paginas.back().size()) == porPagina) paginas.emplace_back();
    paginas.back().push_back(valoresDe(p_colFilas->Item(i).toCollection()));
  }
  d_->imprimir(f, valoresDe(p_colValores), paginas, p_strTitulo);
}

void ClsProcesadorImpresion::FinImpresion() { d_->terminar(); }
