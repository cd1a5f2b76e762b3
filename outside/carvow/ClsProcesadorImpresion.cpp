// The print processor: forms from DEF_IMP.TXT drawn into one PDF file per
// print job by the writer of Pdf.h.
//
// A job opens with the first form printed after the last FinImpresion; its
// pages go to a hidden temporary file in the printer's folder, and
// FinImpresion puts the finished file in place under its final name, so a
// job's file is there whole or not at all: a write that fails (a full disk)
// fails the job, and its temporary file is removed. A page is drawn only
// after every picture it needs was read, so a form that faults leaves no
// half-drawn page behind. The finished file is then handed to the printer
// (Impresora.h): sent to the print server's queue of that name, or kept a
// file only.
//
// What every job shows the same is made once for the life of the
// processor: each form's fixed part (frames, labels, headings, rules) as a
// form whose compressed bytes are copied into every file that uses it, and
// the pictures of the picture folder.
#include "interfaces/ClsProcesadorImpresion.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>

#include "outside/carvow/Definicion.h"
#include "outside/carvow/Dibujo.h"
#include "outside/carvow/Impresora.h"
#include "outside/carvow/Pdf.h"
#include "runtime/Clock.h"
#include "runtime/Fault.h"
#include "runtime/ProgramFolder.h"
#include "runtime/System.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"
#include "runtime/Trap.h"

namespace {

constexpr char kCarpetaTrabajos[] = "_IMPRESION";

// The job being printed.
struct Trabajo {
  std::unique_ptr<carvow::Fichero> pdf;  // the hidden temporary file the pages go to
  std::string carpeta;                   // the printer's folder
  std::string titulo;                    // title of the job's first form
  std::int32_t declaracion = 0;          // number of the declaration it prints
};

// A hidden file name of the folder that no file has yet: ".trabajo-" and
// six letters or digits.
std::string nombreTemporal(const std::string& carpeta) {
  static const char kLetras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::mt19937_64 azar{std::random_device{}()};
  std::string n = carpeta + "/.trabajo-";
  for (int i = 0; i < 6; ++i) n += kLetras[azar() % (sizeof kLetras - 1)];
  return n;
}

// The printer's folder name: the printer as given, "PDF" when there is none;
// a name that would leave the folder _IMPRESION is made harmless.
std::string nombreImpresora(const std::string& p_strImpresora) {
  std::string n = rt::TrimBlanks(p_strImpresora);
  for (char& c : n)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32) c = '_';
  if (n.empty() || n == "." || n == "..") n = "PDF";
  return n;
}

// The job title as part of a file name.
std::string nombreTitulo(const std::string& p_strTitulo) {
  std::string n = rt::TrimBlanks(p_strTitulo);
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
  carvow::Impresora cola;  // the print server's queue of that name, when there is one
  std::string rutaWMF;
  Trabajo trabajo;
  std::int32_t declaracion = 0;         // the number the next job opened is named by
  carvow::ImagenesFijas imagenesFijas;  // the picture folder's pictures, read once

  // The fixed part of each form printed, made once: every page shows it
  // and draws its variable part over it. A part made before a picture was
  // read (again) is made anew.
  struct ParteFija {
    carvow::FormaRef forma;
    long lecturas = -1;  // imagenesFijas.Lecturas() when it was made
  };
  std::map<std::string, ParteFija> partesFijas;

  void olvidarPartesFijas() { partesFijas.clear(); }

  // The form's fixed part, drawn with the pictures already read for the call.
  carvow::FormaRef parteFija(const carvow::Formulario& f, const carvow::Valores& valores, carvow::Imagenes& imagenes,
                             const carvow::DatosPagina& datos) {
    ParteFija& p = partesFijas[f.codigo];
    if (p.forma && p.lecturas == imagenesFijas.Lecturas()) return p.forma;
    carvow::Contenido c(f.alto);
    carvow::Dibujar(c, carvow::Parte::Fija, f, valores, rutaWMF, imagenes, datos, {});
    p.forma = carvow::HacerForma(c, f.ancho, f.alto);
    p.lecturas = imagenesFijas.Lecturas();
    return p.forma;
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
    if (trabajo.pdf) return;
    trabajo = Trabajo{};
    trabajo.carpeta = carpetaImpresora();
    if (!rt::MakeFolders(trabajo.carpeta)) {
      rt::raise(rt::kPathNotFound,
                "No se puede crear la carpeta " + trabajo.carpeta + ": " + rt::SystemErrorText(errno));
    }
    // A name another file took meanwhile is tried again with another.
    for (int intento = 0;; ++intento) {
      const std::string ruta = nombreTemporal(trabajo.carpeta);
      if (intento < 100 && rt::PathExists(ruta)) continue;
      trabajo.pdf = std::make_unique<carvow::Fichero>(ruta);
      break;
    }
    trabajo.pdf->Titulo(titulo);
    trabajo.titulo = titulo;
    trabajo.declaracion = declaracion;
  }

  // Draws the pages of one call. Every picture of every page is read before
  // the first page is begun.
  void imprimir(const carvow::Formulario& f, const carvow::Valores& valores,
                const std::vector<std::vector<carvow::Valores>>& paginas, const std::string& titulo) {
    carvow::Imagenes imagenes(&imagenesFijas);
    carvow::Preparar(f, valores, rutaWMF, imagenes);
    abrir(titulo);
    const carvow::FormaRef fija = parteFija(f, valores, imagenes, {titulo, 1, static_cast<int>(paginas.size())});
    trabajo.pdf->Conocer(fija);
    int primera = 0;
    for (std::size_t i = 0; i < paginas.size(); ++i) {
      carvow::Contenido c(f.alto);
      c.Forma(fija->id);
      const carvow::DatosPagina datos{titulo, static_cast<int>(i) + 1, static_cast<int>(paginas.size())};
      carvow::Dibujar(c, carvow::Parte::Variable, f, valores, rutaWMF, imagenes, datos, paginas[i]);
      const int n = trabajo.pdf->Pagina(f.ancho, f.alto, c);
      if (primera == 0) primera = n;
    }
    // One entry of the document outline per call, under its job title.
    trabajo.pdf->Marcador(titulo, primera);
  }

  // The final name of the job's file: date, time, the declaration's number,
  // title; a name another file has is tried again with "_2", "_3"... after
  // the title, which still sorts after the first.
  std::string nombreFinal(int intento) const {
    const rt::Date d = rt::Now();
    return trabajo.carpeta + "/" + std::to_string(d.year) + dosCifras(d.month) + dosCifras(d.day) + "_" +
           dosCifras(d.hour) + dosCifras(d.minute) + dosCifras(d.second) + "_" +
           rt::ZeroPad(std::max<std::int32_t>(trabajo.declaracion, 0), 6) + "_" + nombreTitulo(trabajo.titulo) +
           (intento > 0 ? "_" + std::to_string(intento + 1) : std::string()) + ".pdf";
  }

  void descartar() {
    if (trabajo.pdf) {
      const std::string temporal = trabajo.pdf->Ruta();
      trabajo.pdf.reset();
      rt::RemoveFile(temporal);
    }
    trabajo = Trabajo{};
  }

  void terminar() {
    if (!trabajo.pdf) return;
    if (trabajo.pdf->Paginas() == 0) {
      descartar();
      return;
    }
    try {
      trabajo.pdf->Terminar();
    } catch (...) {
      descartar();
      throw;
    }
    // A name not taken yet; the file is never put over another job's file.
    const std::string temporal = trabajo.pdf->Ruta();
    for (int intento = 0; intento < 1000; ++intento) {
      const std::string destino = nombreFinal(intento);
      if (rt::RenameNewFile(temporal, destino)) {
        const std::string carpeta = trabajo.carpeta;
        trabajo.pdf.reset();
        trabajo = Trabajo{};
        // The finished file goes to the printer's queue, or stays a file.
        cola.Entregar(destino, carpeta);
        return;
      }
      if (errno != EEXIST) break;
    }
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

void ClsProcesadorImpresion::strImpresora(const std::string& p_strImpresora) {
  d_->impresora = p_strImpresora;
  d_->cola.Nombre(p_strImpresora);
}

void ClsProcesadorImpresion::lngNumeroDeclaracion(std::int32_t p_lngNumeroDeclaracion) {
  d_->declaracion = p_lngNumeroDeclaracion;
}

void ClsProcesadorImpresion::strRutaWMF(const std::string& p_strRutaWMF) { d_->rutaWMF = p_strRutaWMF; }

bool ClsProcesadorImpresion::booInicializar() {
  rt::Trap trap("Inicializar Impresión");
  trap([&] {
    const std::string carpeta = d_->carpetaImpresora();
    if (!rt::MakeFolders(carpeta)) rt::raise(rt::kPathNotFound, "No se puede crear la carpeta " + carpeta);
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
