// Paper runs of the real program, as a host runs it: the PDF job of a
// model-300 return read back with poppler, and what a broken installation,
// a bad parameter or a full disk leaves behind.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/CodePage.h"
#include "tests/support/Ejecucion.h"
#include "tests/support/Montaje.h"
#include "tests/support/Poppler.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using quarnel::test::Ejecucion;
using quarnel::test::esquemaPdf;
using quarnel::test::imagenesEnPagina;
using quarnel::test::infoPdf;
using quarnel::test::Resultado;
using quarnel::test::textoPdf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

std::string u8(const std::string& ansi) { return rt::AnsiToUtf8(ansi); }

class QuarnelImpresion : public ::testing::Test {
 protected:
  Resultado Ejecutar(const std::vector<std::string>& extra = {}) {
    run.Datos(quarnel::test::Declaracion300());
    return run.Ejecutar({run.Ini(false, extra)});
  }
  // The job files of the printer PDF.
  std::vector<std::string> Trabajos() const {
    std::vector<std::string> r;
    const fs::path carpeta = fs::path(run.programa()) / "_IMPRESION" / "PDF";
    std::error_code ec;
    if (!fs::exists(carpeta, ec)) return r;
    for (const auto& e : fs::directory_iterator(carpeta)) r.push_back(e.path().string());
    std::sort(r.begin(), r.end());
    return r;
  }
  std::vector<std::string> Codigos() const {
    std::vector<std::string> codigos;
    for (const auto& e : quarnel::test::LeerErrores(run.enDatos("ERRORES.TXT"))) codigos.push_back(e.codigo);
    return codigos;
  }

  Ejecucion run;
};

TEST_F(QuarnelImpresion, Modelo300ConUnaCopiaAdministracionYDosDelInteresado) {
  const Resultado r = Ejecutar({"COP_ADM=1", "COP_INT=2"});
  EXPECT_EQ(r.salida, 0) << r.cajas;
  // The only box: the printer "PDF" keeps its jobs as files.
  EXPECT_THAT(r.titulos(), ElementsAre("Impresora")) << r.cajas;
  EXPECT_THAT(Codigos(), Contains("098"));

  const auto trabajos = Trabajos();
  ASSERT_EQ(trabajos.size(), 1u);
  const std::string pdf = trabajos[0];
  EXPECT_THAT(fs::path(pdf).filename().string(), HasSubstr(u8("_000001_Mod.300 - Administración.pdf")));
  const auto info = infoPdf(pdf);
  EXPECT_EQ(info.errores, "");
  EXPECT_THAT(info.texto, HasSubstr("Pages:           3\n"));
  EXPECT_EQ(esquemaPdf(pdf).texto, u8("<item page=\"1\">Mod.300 - Administración </item>\n"
                                      "<item page=\"2\">Mod.300 - Interesado 1</item>\n"
                                      "<item page=\"3\">Mod.300 - Interesado 2</item>\n"));
  // The administration copy shows the barcode images beside the emblem;
  // the taxpayer copies only the emblem, and the text in their place.
  EXPECT_GE(imagenesEnPagina(pdf, 1), 2);
  EXPECT_EQ(imagenesEnPagina(pdf, 2), 1);
  EXPECT_EQ(imagenesEnPagina(pdf, 3), 1);

  // clang-format off
  const std::vector<std::string> valores = {
      "B95123451", "TALLERES ALDAIA, S.L.", "CL/SAN PRUDENCIO 14", "TOLMERA", "945123456", "2003-1T-000123",
      "Primer trimestre", "2.000,00", "140,00", "10.000,00", "1.600,00", "1.740,00", "900,00", "840,00",
      "12.000,00", "100,00", "2095", "0611", "0123456789", "TOLMERA 18 ABRIL 2003", "V3.1 2-2002"};
  // clang-format on
  for (int pagina = 1; pagina <= 3; ++pagina) {
    SCOPED_TRACE(pagina);
    const auto t = textoPdf(pdf, pagina);
    EXPECT_EQ(t.errores, "");
    for (const std::string& v : valores) EXPECT_THAT(t.texto, HasSubstr(u8(v)));
    if (pagina == 1) {
      EXPECT_THAT(t.texto, HasSubstr(u8("Ejemplar para la Administración")));
      EXPECT_THAT(t.texto, Not(HasSubstr("Ejemplar sin etiqueta identificativa")));
    } else {
      EXPECT_THAT(t.texto, HasSubstr("Ejemplar para el interesado"));
      EXPECT_THAT(t.texto, HasSubstr("Ejemplar sin etiqueta identificativa"));
    }
  }
}

TEST_F(QuarnelImpresion, ElOtroIdiomaImprimeElFormularioBilingue) {
  const Resultado r = Ejecutar({"IDIOMA=E", "COP_ADM=0", "COP_INT=1"});
  EXPECT_EQ(r.salida, 0) << r.cajas;
  const auto trabajos = Trabajos();
  ASSERT_EQ(trabajos.size(), 1u);
  EXPECT_EQ(esquemaPdf(trabajos[0]).texto, "<item page=\"1\">Mod.300 - Interesado 1</item>\n");
  EXPECT_THAT(textoPdf(trabajos[0]).texto, HasSubstr("Ostrelundeko Foru Ogasuna"));
}

// A picture missing from the installation: the box of the printing, the
// declaration closes with "099", no job file.
TEST_F(QuarnelImpresion, UnaImagenQueFaltaTerminaLaDeclaracionCon099) {
  fs::remove(fs::path(run.programa()) / "_WMF" / "ESCUDO.PNG");
  const Resultado r = Ejecutar();
  EXPECT_NE(r.salida, 0);
  EXPECT_THAT(r.titulos(), Contains("Imprimir Declaración"));
  EXPECT_THAT(r.cajas, HasSubstr("ESCUDO.PNG"));
  EXPECT_THAT(Codigos(), Contains("099"));
  EXPECT_THAT(Codigos(), Not(Contains("098")));
  EXPECT_TRUE(Trabajos().empty());
}

// A disk too full for the job's file: the print step fails with a box that
// names the file, the return closes "099" and the run fails; no job file is
// left, whole or torn, under any name.
TEST_F(QuarnelImpresion, UnDiscoLlenoFallaElTrabajoSinDejarFichero) {
  quarnel::test::MontajePequeno disco(run.enPrograma("_IMPRESION"), 8 * 1024);
  QUARNEL_REQUIERE_MONTAJE(disco);
  const Resultado r = Ejecutar({"COP_ADM=1", "COP_INT=2"});
  EXPECT_EQ(r.salida, 1) << r.cajas;
  EXPECT_THAT(r.titulos(), Contains("Imprimir Declaración"));
  EXPECT_THAT(r.cajas, HasSubstr("No se ha podido escribir el fichero de impresión " + run.programa() +
                                 "/_IMPRESION/PDF/.trabajo-"));
  EXPECT_THAT(r.cajas, HasSubstr(": no queda espacio en el dispositivo")) << "the reason, in Spanish";
  EXPECT_THAT(Codigos(), Contains("099"));
  EXPECT_THAT(Codigos(), Not(Contains("098")));
  std::error_code ec;
  EXPECT_TRUE(fs::is_empty(fs::path(run.programa()) / "_IMPRESION" / "PDF", ec)) << Trabajos().front();
}

// A job file's permissions are what the umask leaves of read and write for
// all, so that a print service of another account can read it.
TEST_F(QuarnelImpresion, UnTrabajoRespetaLaMascaraDePermisos) {
  for (const mode_t mascara : {mode_t{022}, mode_t{027}, mode_t{0}}) {
    SCOPED_TRACE(mascara);
    fs::remove_all(fs::path(run.programa()) / "_IMPRESION");
    const mode_t antes = ::umask(mascara);
    const Resultado r = Ejecutar();
    ::umask(antes);
    EXPECT_EQ(r.salida, 0) << r.cajas;
    ASSERT_EQ(Trabajos().size(), 1u);
    struct stat info {};
    ASSERT_EQ(::stat(Trabajos()[0].c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0666 & ~mascara);
  }
}

// An installation without the model's form: the same.
TEST_F(QuarnelImpresion, UnFormularioQueFaltaTerminaLaDeclaracionCon099) {
  quarnel::test::writeFile(run.enPrograma("_PRN/DEF_IMP.TXT"),
                           "FORMULARIO|30002|210|297|solo el otro idioma\r\nTEXTO|10|10|0|8|N|I|x\r\n");
  const Resultado r = Ejecutar();
  EXPECT_NE(r.salida, 0);
  EXPECT_THAT(r.titulos(), Contains("Imprimir Declaración"));
  EXPECT_THAT(r.cajas, HasSubstr("30001"));
  EXPECT_THAT(Codigos(), Contains("099"));
  EXPECT_TRUE(Trabajos().empty());
}

// A malformed line of the forms stops start-up: its box names the file and
// the line, then the start-up failure; nothing is read or printed.
TEST_F(QuarnelImpresion, UnaLineaMalFormadaDeLosImpresosDetieneElArranque) {
  quarnel::test::writeFile(run.enPrograma("_PRN/DEF_IMP.TXT"),
                           "FORMULARIO|30001|210|297|x\r\nCASILLA|10|40|60|8|01|D|2|sin K_\r\n");
  const Resultado r = Ejecutar();
  EXPECT_EQ(r.salida, 4);
  const auto titulos = r.titulos();
  ASSERT_GE(titulos.size(), 2u);
  EXPECT_EQ(titulos[0], "Cargar Definición de Impresos");
  EXPECT_THAT(r.cajas, HasSubstr("DEF_IMP.TXT, línea 2: "));
  EXPECT_THAT(r.cajas, HasSubstr("Error en la inicialización de objetos"));
  EXPECT_TRUE(Trabajos().empty());
}

// A copy count that is not a number is refused with the parameter file, so
// the run never reaches the printing.
TEST_F(QuarnelImpresion, UnaCuentaDeCopiasQueNoEsUnNumeroNoLlegaAImprimir) {
  const Resultado r = Ejecutar({"COP_INT=dos"});
  EXPECT_EQ(r.salida, 4);
  EXPECT_THAT(r.titulos(), Contains("Fichero INI"));
  EXPECT_TRUE(Trabajos().empty());
}

// An installation whose parameter definitions let any text through as a
// copy count: the count is refused when the return is printed, with the
// box of the printing; nothing is printed and the return closes with "099".
TEST_F(QuarnelImpresion, UnaCuentaDeCopiasQueNoEsUnNumeroAlImprimirTerminaCon099) {
  const std::string definiciones = run.enPrograma("_PRN/PAR_ENTRADA.TXT");
  std::string texto = quarnel::test::readFile(definiciones);
  const std::size_t inicio = texto.find("\nCOP_INT|");
  ASSERT_NE(inicio, std::string::npos);
  const std::size_t fin = texto.find('\n', inicio + 1);
  texto.replace(inicio + 1, fin - inicio - 1, "COP_INT|N|TEXTO||copias para el interesado\r");
  quarnel::test::writeFile(definiciones, texto);

  const Resultado r = Ejecutar({"COP_INT=dos"});
  EXPECT_NE(r.salida, 0);
  EXPECT_THAT(r.titulos(), Contains("Imprimir Declaración"));
  EXPECT_THAT(Codigos(), Contains("099"));
  EXPECT_THAT(Codigos(), Not(Contains("098")));
  EXPECT_TRUE(Trabajos().empty());
}

// The example return files of every model print, in both form languages:
// one job per return, the model's forms for each copy under their titles,
// files that poppler reads without a word.
class QuarnelImpresionPorModelo : public QuarnelImpresion, public ::testing::WithParamInterface<const char*> {};

TEST_P(QuarnelImpresionPorModelo, LosEjemplosSeImprimenEnLosDosIdiomas) {
  const std::string modelo = GetParam();
  const int formularios = modelo == "390" || modelo == "391" ? 2 : 1;
  const std::string datos = quarnel::test::readFile(quarnel::test::sourcePath("examples/sample-" + modelo + ".txt"));
  ASSERT_FALSE(datos.empty());
  for (const char* idioma : {"C", "E"}) {
    SCOPED_TRACE(idioma);
    fs::remove_all(fs::path(run.programa()) / "_IMPRESION");
    run.Datos(datos);
    const Resultado r = run.Ejecutar({run.Ini(false, {std::string("IDIOMA=") + idioma})});
    EXPECT_EQ(r.salida, 0) << r.cajas;
    const auto codigos = Codigos();
    const auto trabajos = Trabajos();
    EXPECT_EQ(trabajos.size(), static_cast<std::size_t>(std::count(codigos.begin(), codigos.end(), "098")));
    ASSERT_FALSE(trabajos.empty());
    std::string esquema;
    for (int i = 0; i < formularios; ++i)
      esquema += "<item page=\"" + std::to_string(i + 1) + "\">Mod." + modelo + " - Administración </item>\n";
    for (int i = 0; i < formularios; ++i)
      esquema +=
          "<item page=\"" + std::to_string(formularios + i + 1) + "\">Mod." + modelo + " - Interesado 1</item>\n";
    for (const std::string& pdf : trabajos) {
      SCOPED_TRACE(pdf);
      const auto info = infoPdf(pdf);
      EXPECT_EQ(info.errores, "");
      EXPECT_THAT(info.texto, HasSubstr("Pages:           " + std::to_string(2 * formularios) + "\n"));
      EXPECT_EQ(esquemaPdf(pdf).texto, u8(esquema));
      const auto texto = textoPdf(pdf, 1);
      EXPECT_EQ(texto.errores, "");
      EXPECT_THAT(texto.texto, HasSubstr("Modelo " + modelo));
      if (std::string(idioma) == "E" && modelo != "310") {
        EXPECT_THAT(texto.texto, HasSubstr("Ostrelundeko Foru Ogasuna"));
      } else {
        EXPECT_THAT(texto.texto, Not(HasSubstr("Ostrelundeko Foru Ogasuna")));
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modelos, QuarnelImpresionPorModelo,
                         ::testing::Values("300", "310", "320", "330", "331", "390", "391"));

}  // namespace
