// Reading back the PDF files of the print processor with poppler's tools:
// the text of each page, the document's facts, its outline and its images,
// with what the tools wrote on standard error (a sound file gives none);
// and qpdf's check of the file's structure.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace quarnel::test {

struct Salida {
  int codigo = -1;
  std::string texto;    // standard output
  std::string errores;  // standard error
};

inline std::string entreComillas(const std::string& p) {
  std::string r = "'";
  for (char c : p) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}

// Runs the command line with standard error going to a file of its own.
inline Salida ejecutar(const std::string& p_strOrden) {
  quarnel::test::TempDir dir;
  const std::string err = dir.file("stderr");
  Salida s;
  std::FILE* f = ::popen((p_strOrden + " 2>" + entreComillas(err)).c_str(), "r");
  if (f == nullptr) return s;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) s.texto.append(buffer, n);
  s.codigo = ::pclose(f);
  s.errores = quarnel::test::readFile(err);
  return s;
}

// The text of the whole file (or of page `pagina` alone), in UTF-8.
inline Salida textoPdf(const std::string& p_strPdf, int pagina = 0) {
  std::string orden = "pdftotext -enc UTF-8";
  if (pagina > 0) orden += " -f " + std::to_string(pagina) + " -l " + std::to_string(pagina);
  return ejecutar(orden + " " + entreComillas(p_strPdf) + " -");
}

inline Salida infoPdf(const std::string& p_strPdf) { return ejecutar("pdfinfo " + entreComillas(p_strPdf)); }

// qpdf's check of the whole file (objects, cross-reference table, streams):
// code 0 and no warning for a sound file.
inline Salida revisarPdf(const std::string& p_strPdf) { return ejecutar("qpdf --check " + entreComillas(p_strPdf)); }

// A page drawn as a grey PNG picture at that resolution, into `p_strPng`.
inline Salida pintarPagina(const std::string& p_strPdf, int pagina, int ppp, const std::string& p_strPng) {
  std::string raiz = p_strPng;
  if (raiz.size() > 4 && raiz.compare(raiz.size() - 4, 4, ".png") == 0) raiz.resize(raiz.size() - 4);
  return ejecutar("pdftoppm -gray -png -singlefile -r " + std::to_string(ppp) + " -f " + std::to_string(pagina) +
                  " -l " + std::to_string(pagina) + " " + entreComillas(p_strPdf) + " " + entreComillas(raiz));
}

// The document outline as pdftohtml lists it: one "<item page=...>" line a
// form printed, with the job title.
inline Salida esquemaPdf(const std::string& p_strPdf) {
  return ejecutar("pdftohtml -xml -i -stdout -q " + entreComillas(p_strPdf) + " | grep '<item'");
}

// The images placed on one page (a picture's transparency mask, listed as
// "smask", is not counted apart).
inline int imagenesEnPagina(const std::string& p_strPdf, int pagina) {
  const Salida s = ejecutar("pdfimages -list -f " + std::to_string(pagina) + " -l " + std::to_string(pagina) + " " +
                            entreComillas(p_strPdf) + " | awk 'NR > 2 && $3 == \"image\"' | wc -l");
  return std::atoi(s.texto.c_str());
}

// The images (not their masks) that pdfimages lists for the whole file, one
// per page that shows them: the page, the picture's size in pixels, its bits
// a pixel, whether a viewer is asked to smooth it, the PDF object that holds
// it, and its pixels an inch on the page, across and down.
struct ImagenListada {
  int pagina = 0;
  int ancho = 0;
  int alto = 0;
  int bits = 0;
  bool interpolada = false;
  int objeto = 0;
  int pppX = 0, pppY = 0;
};

inline std::vector<ImagenListada> imagenesListadas(const std::string& p_strPdf) {
  const Salida s = ejecutar("pdfimages -list " + entreComillas(p_strPdf) +
                            " | awk 'NR > 2 && $3 == \"image\" {print $1, $4, $5, $8, $10, $11, $13, $14}'");
  std::vector<ImagenListada> r;
  std::size_t desde = 0;
  while (desde < s.texto.size()) {
    std::size_t hasta = s.texto.find('\n', desde);
    if (hasta == std::string::npos) hasta = s.texto.size();
    ImagenListada i;
    char interpolada[8] = {};
    if (std::sscanf(s.texto.substr(desde, hasta - desde).c_str(), "%d %d %d %d %7s %d %d %d", &i.pagina, &i.ancho,
                    &i.alto, &i.bits, interpolada, &i.objeto, &i.pppX, &i.pppY) == 8) {
      i.interpolada = std::string(interpolada) != "no";
      r.push_back(i);
    }
    desde = hasta + 1;
  }
  return r;
}

// The words of one page with their boxes in points, as pdftotext -bbox
// gives them.
struct Palabra {
  std::string texto;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

inline std::vector<Palabra> palabrasPdf(const std::string& p_strPdf, int pagina) {
  const Salida s = ejecutar("pdftotext -bbox -f " + std::to_string(pagina) + " -l " + std::to_string(pagina) + " " +
                            entreComillas(p_strPdf) + " -");
  std::vector<Palabra> r;
  const std::string inicio = "<word ";
  for (std::size_t i = s.texto.find(inicio); i != std::string::npos; i = s.texto.find(inicio, i + 1)) {
    Palabra p;
    char buffer[256] = {};
    if (std::sscanf(s.texto.c_str() + i, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%255[^<]", &p.xMin,
                    &p.yMin, &p.xMax, &p.yMax, buffer) == 5) {
      p.texto = buffer;
      r.push_back(p);
    }
  }
  return r;
}

}  // namespace quarnel::test
