// Model-310 returns through the real program, as a host runs it: the two
// example data files give exactly their expected error files, a valid return
// is printed and its barcode images read back to its barcode record.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/Text.h"
#include "runtime/TextFile.h"
#include "tests/support/Ejecucion.h"
#include "tests/support/LectorPDF417.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using quarnel::test::Ejecucion;
using quarnel::test::Resultado;
using ::testing::ElementsAre;

// The error file of a run on examples/<nombre>.txt, in the form of the
// expected files beside it: the start entry's date and time read
// "DD/MM/AAAA HH:MM:SS" and its data file "examples/<nombre>.txt".
std::string ComoEsperado(std::string errores, const std::string& datos, const std::string& nombre) {
  errores = std::regex_replace(errores, std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)"), "DD/MM/AAAA HH:MM:SS",
                               std::regex_constants::format_first_only);
  const std::size_t ruta = errores.find(datos);
  if (ruta != std::string::npos && ruta < errores.find("\r\n"))
    errores.replace(ruta, datos.size(), "examples/" + nombre + ".txt");
  return errores;
}

// The records of the first return of a data file (up to the second R01).
// Where a field of the simplified barcode layout starts in its record
// (0-based); npos for a field it does not have.
std::size_t CampoDelRegistro(const std::string& nombre) {
  for (const std::string& linea : rt::ReadAllLines(quarnel::test::prnPath("F_PDF_S.TXT"))) {
    const std::vector<std::string> campos = rt::Split(linea, '|');
    if (campos.size() > 3 && campos[0] == "CAM" && campos[1] == nombre)
      return static_cast<std::size_t>(std::stoi(campos[2]) - 1);
  }
  return std::string::npos;
}

std::string PrimeraDeclaracion(const std::string& datos) {
  const std::size_t segunda = datos.find("\r\nR01", 1);
  return segunda == std::string::npos ? datos : datos.substr(0, segunda + 2);
}

std::vector<std::string> Ficheros(const std::string& carpeta, const std::string& extension) {
  std::vector<std::string> ficheros;
  std::error_code ec;
  if (!fs::exists(carpeta, ec)) return ficheros;
  for (const auto& e : fs::recursive_directory_iterator(carpeta, ec))
    if (e.is_regular_file() && e.path().extension() == extension) ficheros.push_back(e.path().string());
  std::sort(ficheros.begin(), ficheros.end());
  return ficheros;
}

// The text of a printed copy (pdftotext, UTF-8).
std::string TextoPDF(const std::string& pdf) {
  std::string orden = "pdftotext -enc UTF-8 -layout '" + pdf + "' - 2>/dev/null";
  std::string texto;
  if (FILE* tuberia = ::popen(orden.c_str(), "r")) {
    char bloque[4096];
    std::size_t leidos;
    while ((leidos = std::fread(bloque, 1, sizeof bloque, tuberia)) > 0) texto.append(bloque, leidos);
    ::pclose(tuberia);
  }
  return texto;
}

class Quarnel310 : public ::testing::Test {
 protected:
  Resultado Ejecutar(const std::string& datos, bool internet = false, const std::vector<std::string>& extra = {},
                     const std::vector<std::string>& entorno = {}) {
    run.Datos(datos);
    return run.Ejecutar({run.Ini(internet, extra)}, entorno);
  }
  std::string Ejemplo(const std::string& nombre) {
    return quarnel::test::readFile(quarnel::test::sourcePath("examples/" + nombre));
  }
  std::string Errores() const { return quarnel::test::readFile(run.enDatos("ERRORES.TXT")); }

  Ejecucion run;
};

TEST_F(Quarnel310, LasDeclaracionesValidasDanSuFicheroDeErrores) {
  const Resultado r = Ejecutar(Ejemplo("sample-310.txt"));
  EXPECT_EQ(r.salida, 0) << r.cajas;
  // The only box: the printer "PDF" keeps its jobs as files.
  EXPECT_THAT(r.titulos(), ElementsAre("Impresora")) << r.cajas;
  EXPECT_EQ(ComoEsperado(Errores(), run.enDatos("DATOS.TXT"), "sample-310"), Ejemplo("sample-310.errors.txt"));
  // One print job per return; the first shows its epigraphs as written back
  // by the validation, and their codes.
  const std::vector<std::string> copias = Ficheros(run.enPrograma("_IMPRESION"), ".pdf");
  ASSERT_EQ(copias.size(), 2u);
  const std::string texto = TextoPDF(copias[0]);
  for (const char* valor : {"12345678Z", "165900", "65900", "673100", "73100"})
    EXPECT_NE(texto.find(valor), std::string::npos) << valor;
}

TEST_F(Quarnel310, LasDeclaracionesConHallazgosDanSuFicheroDeErrores) {
  const Resultado r = Ejecutar(Ejemplo("sample-310-findings.txt"));
  EXPECT_EQ(r.salida, 1) << r.cajas;
  // Findings are entries, never boxes: also the epigraph too large for a
  // 32-bit number reaches its length finding. The only box says that the
  // printer "PDF" keeps the jobs of the returns before as files.
  EXPECT_THAT(r.titulos(), ElementsAre("Impresora")) << r.cajas;
  EXPECT_EQ(ComoEsperado(Errores(), run.enDatos("DATOS.TXT"), "sample-310-findings"),
            Ejemplo("sample-310-findings.errors.txt"));
  // Only the first return, which passes with warnings, is printed.
  EXPECT_EQ(Ficheros(run.enPrograma("_IMPRESION"), ".pdf").size(), 1u);
}

TEST_F(Quarnel310, ElCodigoDeBarrasLlevaLosEpigrafesYSusImagenesLoLeen) {
  quarnel::test::TempDir temporal;
  const Resultado r = Ejecutar(PrimeraDeclaracion(Ejemplo("sample-310.txt")), false, {}, {"TMPDIR=" + temporal.path()});
  ASSERT_EQ(r.salida, 0) << r.cajas;
  const std::string registro = quarnel::test::readFile(run.enPrograma("QELPDF.TXT"));
  ASSERT_GT(registro.size(), 310u);
  EXPECT_EQ(registro.substr(0, 7), "PDFIVAS");
  // Epigraphs 165.9 and 673.1: section, then the code as a number (five
  // digits, nine in the sixth row).
  const std::size_t primera = CampoDelRegistro("M310_EPI_SEC_1");
  ASSERT_NE(primera, std::string::npos);
  EXPECT_EQ(registro.substr(primera, 12), "165900673100");
  // Rows 3 to 6 without epigraph: no section, number 0.
  EXPECT_EQ(registro.substr(CampoDelRegistro("M310_EPI_SEC_3"), 28), " 00000 00000 00000 000000000");

  // The administration copy shows the symbols; the run's images went with it.
  const std::vector<std::string> copias = Ficheros(run.enPrograma("_IMPRESION"), ".pdf");
  ASSERT_EQ(copias.size(), 1u);
  EXPECT_EQ(quarnel::test::LeerBytesDePagina(copias[0], 1), registro);
  EXPECT_TRUE(std::filesystem::is_empty(temporal.path()));
}

// The forms are printed in either language of the run.
TEST_F(Quarnel310, SeImprimeEnLosDosIdiomas) {
  for (const char* idioma : {"C", "E"}) {
    SCOPED_TRACE(idioma);
    const Resultado r = Ejecutar(Ejemplo("sample-310.txt"), false, {std::string("IDIOMA=") + idioma});
    EXPECT_EQ(r.salida, 0) << r.cajas;
    const std::vector<quarnel::test::Entrada> entradas = quarnel::test::LeerErrores(run.enDatos("ERRORES.TXT"));
    ASSERT_EQ(entradas.size(), 3u);
    EXPECT_EQ(entradas[1].codigo, "098");
    EXPECT_EQ(entradas[2].codigo, "098");
  }
  EXPECT_EQ(Ficheros(run.enPrograma("_IMPRESION"), ".pdf").size(), 4u);
}

// Both valid returns share year and period, so they make one filing.
TEST_F(Quarnel310, SePresentanPorInternet) {
  const Resultado r = Ejecutar(Ejemplo("sample-310.txt"), true);
  EXPECT_EQ(r.salida, 0) << r.cajas;
  const std::vector<quarnel::test::Entrada> entradas = quarnel::test::LeerErrores(run.enDatos("ERRORES.TXT"));
  ASSERT_EQ(entradas.size(), 3u);
  EXPECT_EQ(entradas[1].codigo, "098");
  EXPECT_EQ(entradas[2].codigo, "098");
  EXPECT_TRUE(quarnel::test::exists(run.enDatos("ENVIO.ZIP")));
  const std::string envio = quarnel::test::readFile(run.enPrograma("QELNET.TXT"));
  EXPECT_NE(envio.find("12345678Z"), std::string::npos);
  EXPECT_NE(envio.find("B95123451"), std::string::npos);
}

}  // namespace
