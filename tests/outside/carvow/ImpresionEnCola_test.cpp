// Paper runs of the real program printing on a queue of a print server of
// the test's own (ServidorCups.h): every job reaches the queue as its file
// is, a queue that refuses jobs fails the return that printed, and a printer
// no queue is named after keeps its jobs as files.
#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/CodePage.h"
#include "tests/outside/carvow/ServidorCups.h"
#include "tests/support/Ejecucion.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using quarnel::test::Ejecucion;
using quarnel::test::readFile;
using quarnel::test::Resultado;
using quarnel::test::sourcePath;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ImpresionEnCola : public carvow_test::ConServidorCups {
 protected:
  // Runs an example data file (examples/<fichero>.txt) in paper mode, or in
  // internet mode, with one administration and one taxpayer copy, on the
  // printer `impresora`.
  Resultado Ejecutar(const std::string& fichero, const std::string& impresora, bool internet = false) {
    const std::string datos = "examples/" + fichero + ".txt";
    fs::create_directories(run.enDatos("examples"));
    run.Escribir(datos, readFile(sourcePath(datos)));
    return run.Ejecutar({run.Ini(internet, {"F_DATOS=" + datos, "IMPRESORA=" + impresora})});
  }
  // The error file compared with the example's, its start time put aside.
  void ComprobarErrores(const std::string& fichero) const {
    const std::regex fechaHora(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)");
    EXPECT_EQ(std::regex_replace(readFile(run.enDatos("ERRORES.TXT")), fechaHora, "DD/MM/AAAA HH:MM:SS",
                                 std::regex_constants::format_first_only),
              readFile(sourcePath("examples/" + fichero + ".errors.txt")));
  }
  // The job files in the printer's folder, sorted by name (UTF-8, as the
  // system names them).
  std::vector<fs::path> Trabajos(const std::string& impresora) const {
    std::vector<fs::path> r;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(run.programa()) / "_IMPRESION" / impresora, ec))
      r.push_back(e.path());
    std::sort(r.begin(), r.end());
    return r;
  }
  // The closing codes of the returns, in order.
  std::vector<std::string> Cierres() const {
    std::vector<std::string> r;
    for (const auto& e : quarnel::test::LeerErrores(run.enDatos("ERRORES.TXT")))
      if (e.codigo == "098" || e.codigo == "099") r.push_back(e.numero + ":" + e.codigo);
    return r;
  }

  Ejecucion run;  // the boxes it gives back are Windows-1252, the file names UTF-8
};

// Two returns, each its own job, named in print order by the declaration's
// number; the queue receives each file byte for byte, as a PDF document
// named by the file, in the same order.
TEST_F(ImpresionEnCola, EveryJobOfAPaperRunReachesTheQueueAsItsFileIs) {
  cups().CrearCola("Pruebas");
  const Resultado r = Ejecutar("sample-320", "Pruebas");
  EXPECT_EQ(r.salida, 0) << r.cajas;
  EXPECT_TRUE(r.titulos().empty()) << r.cajas;
  ComprobarErrores("sample-320");

  const std::vector<fs::path> ficheros = Trabajos("Pruebas");
  ASSERT_EQ(ficheros.size(), 2u);
  const std::regex nombre(rt::AnsiToUtf8(R"(\d{8}_\d{6}_00000[12]_Mod\.320 - Administración\.pdf)"));
  EXPECT_TRUE(std::regex_match(ficheros[0].filename().string(), nombre)) << ficheros[0];
  EXPECT_THAT(ficheros[0].filename().string(), HasSubstr("_000001_"));
  EXPECT_THAT(ficheros[1].filename().string(), HasSubstr("_000002_"));

  const auto recibidos = cups().Recibidos(2);
  ASSERT_EQ(recibidos.size(), 2u) << cups().Registro();
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(recibidos[i].titulo, ficheros[i].filename().string());
    EXPECT_EQ(recibidos[i].tipo, "application/pdf");
    EXPECT_TRUE(recibidos[i].bytes == readFile(rt::Utf8ToAnsi(ficheros[i].string()))) << ficheros[i];
  }
}

// The end-of-run sheets of an internet filing are a job of the run, number
// 000000, and go to the queue too.
TEST_F(ImpresionEnCola, TheCoverSheetOfAnInternetRunReachesTheQueue) {
  cups().CrearCola("Pruebas");
  const Resultado r = Ejecutar("sample-300", "Pruebas", true);
  EXPECT_EQ(r.salida, 0) << r.cajas;
  EXPECT_TRUE(r.titulos().empty()) << r.cajas;
  const std::vector<fs::path> ficheros = Trabajos("Pruebas");
  ASSERT_EQ(ficheros.size(), 1u);
  EXPECT_THAT(ficheros[0].filename().string(), HasSubstr("_000000_"));
  const auto recibidos = cups().Recibidos(1);
  ASSERT_EQ(recibidos.size(), 1u) << cups().Registro();
  EXPECT_TRUE(recibidos[0].bytes == readFile(rt::Utf8ToAnsi(ficheros[0].string())));
}

// The first return's job is refused: its print step fails with a box naming
// the printer and the server's reason, the return closes "099" and the batch
// ends there. The job's file stays.
TEST_F(ImpresionEnCola, AQueueThatRefusesTheJobClosesTheReturn099WithTheBox) {
  cups().CrearCola("Pruebas");
  cups().Rechazar("Pruebas", "Sin papel");
  const Resultado r = Ejecutar("sample-320", "Pruebas");
  EXPECT_EQ(r.salida, 1) << r.cajas;
  EXPECT_THAT(r.titulos(), ElementsAre("Imprimir Declaración")) << r.cajas;
  EXPECT_THAT(r.cajas, HasSubstr("\"Pruebas\""));
  EXPECT_THAT(r.cajas, HasSubstr("not accepting jobs"));
  EXPECT_THAT(Cierres(), ElementsAre("1:099"));
  const std::vector<fs::path> ficheros = Trabajos("Pruebas");
  ASSERT_EQ(ficheros.size(), 1u);
  EXPECT_THAT(r.cajas, HasSubstr(rt::Utf8ToAnsi(ficheros[0].filename().string())));
  EXPECT_EQ(cups().TrabajosEnServidor(), 0);
}

// A refused cover sheet fails the internet run, after its filing file was
// written.
TEST_F(ImpresionEnCola, AQueueThatRefusesTheCoverSheetFailsTheInternetRun) {
  cups().CrearCola("Pruebas");
  cups().Rechazar("Pruebas", "Sin papel");
  const Resultado r = Ejecutar("sample-300", "Pruebas", true);
  EXPECT_EQ(r.salida, 1) << r.cajas;
  EXPECT_THAT(r.titulos(), ElementsAre("Imprimir Hoja Internet")) << r.cajas;
  EXPECT_THAT(r.cajas, HasSubstr("not accepting jobs"));
  EXPECT_TRUE(quarnel::test::exists(run.enDatos("ENVIO.ZIP")));
  EXPECT_EQ(Trabajos("Pruebas").size(), 1u);
}

// "Oficina" is no queue of the server: the run is as it would be without a
// server, its jobs files only, and one box says where they are.
TEST_F(ImpresionEnCola, APrinterNoQueueIsNamedAfterKeepsItsJobsWithOneBox) {
  cups().CrearCola("Pruebas");
  const Resultado r = Ejecutar("sample-320", "Oficina");
  EXPECT_EQ(r.salida, 0) << r.cajas;
  EXPECT_THAT(r.titulos(), ElementsAre("Impresora")) << r.cajas;
  EXPECT_THAT(r.cajas, HasSubstr("\"Oficina\""));
  EXPECT_THAT(r.cajas, HasSubstr((fs::path(run.programa()) / "_IMPRESION" / "Oficina").string()));
  ComprobarErrores("sample-320");
  EXPECT_EQ(Trabajos("Oficina").size(), 2u);
  EXPECT_EQ(cups().TrabajosEnServidor(), 0);
}

}  // namespace
