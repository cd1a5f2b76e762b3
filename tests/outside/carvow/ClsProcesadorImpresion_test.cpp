// The print processor: form definitions, one PDF file per print job, the
// forms and listings drawn in it, and what a fault leaves behind.
#include "interfaces/ClsProcesadorImpresion.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/Clock.h"
#include "runtime/CodePage.h"
#include "runtime/Collection.h"
#include "runtime/Component.h"
#include "runtime/ImageStore.h"
#include "runtime/ProgramFolder.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"
#include "tests/outside/carvow/ServidorCups.h"
#include "tests/support/GestoresInstalados.h"
#include "tests/support/LectorPDF417.h"
#include "tests/support/Poppler.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using quarnel::test::BoxRecorder;
using quarnel::test::esquemaPdf;
using quarnel::test::faultOf;
using quarnel::test::imagenesEnPagina;
using quarnel::test::imagenesListadas;
using quarnel::test::infoPdf;
using quarnel::test::installPath;
using quarnel::test::palabrasPdf;
using quarnel::test::revisarPdf;
using quarnel::test::TempDir;
using quarnel::test::textoPdf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Poppler's tools answer in UTF-8; the program's texts are Windows-1252.
std::string u8(const std::string& ansi) { return rt::AnsiToUtf8(ansi); }

// The value keys of each form of a DEF_IMP.TXT file, and which of them name
// pictures.
struct Claves {
  std::vector<std::string> textos;
  std::vector<std::string> imagenes;
};

std::map<std::string, Claves> clavesDeFormularios(const std::string& p_strFichero) {
  std::map<std::string, Claves> claves;
  std::string actual;
  for (const std::string& linea : rt::ReadAllLines(p_strFichero)) {
    if (linea.empty() || linea[0] == ';') continue;
    const std::vector<std::string> campos = rt::Split(linea, '|');
    if (campos[0] == "FORMULARIO") actual = campos[1];
    if (campos[0] == "VALOR") claves[actual].textos.push_back(campos[7]);
    if (campos[0] == "CASILLA") claves[actual].textos.push_back(campos[7]);
    if (campos[0] == "IMAGEN_VALOR") claves[actual].imagenes.push_back(campos[5]);
  }
  return claves;
}

class ProcesadorImpresion : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::setProgramFolder(programa.path());
    proc.strImpresora("IMPRESORA1");
    proc.strRutaWMF(installPath("_WMF"));
  }
  // Every job file a test leaves passes qpdf's check.
  void TearDown() override {
    std::error_code ec;
    const fs::path carpeta = fs::path(programa.path()) / "_IMPRESION";
    for (const auto& f : fs::recursive_directory_iterator(carpeta, ec)) {
      if (f.path().extension() != ".pdf") continue;
      const auto revision = revisarPdf(f.path().string());
      EXPECT_EQ(revision.codigo, 0) << f.path() << ": " << revision.texto << revision.errores;
    }
    rt::setProgramFolder("");
  }

  bool cargarInstalado() { return quarnel::test::CargarDefinicionInstalada(proc); }
  bool cargar(const std::string& texto) { return proc.booCargarDefinicion(dir.write("DEF_IMP.TXT", texto)); }

  // The job files in the printer's folder, sorted; hidden files included so
  // that a temporary file left behind shows.
  std::vector<std::string> trabajos(const std::string& impresora = "IMPRESORA1") const {
    std::vector<std::string> r;
    const fs::path carpeta = fs::path(programa.path()) / "_IMPRESION" / impresora;
    if (!fs::exists(carpeta)) return r;
    for (const auto& e : fs::directory_iterator(carpeta)) r.push_back(e.path().string());
    std::sort(r.begin(), r.end());
    return r;
  }

  static rt::CollectionRef valores(std::initializer_list<std::pair<std::string, std::string>> pares) {
    auto col = rt::Collection::create();
    for (const auto& [clave, valor] : pares) col->Add(valor, clave);
    return col;
  }

  TempDir programa;
  TempDir dir;
  // No print server: the printer IMPRESORA1 is asked about where none answers.
  carvow_test::EntornoCups sinServidor{dir.file("ninguno.sock")};
  ClsProcesadorImpresion proc;
};

// A small form of every element kind, and a listing form.
const char kDefinicionPequena[] =
    "; prueba\r\n"
    "FORMULARIO|F1|210|297|Formulario de prueba\r\n"
    "TEXTO|10|20|0|12|B|I|Cabecera de prueba\r\n"
    "VALOR|10|30|60|9|N|D|K_1\r\n"
    "CASILLA|10|40|60|8|01|D|K_2|Importe de prueba\r\n"
    "RECUADRO|5|5|200|287|0.3|\r\n"
    "LINEA|10|60|200|60|0.2\r\n"
    "IMAGEN|150|10|20|20|ESCUDO.PNG\r\n"
    "IMAGEN_VALOR|10|70|80|20|K_3\r\n"
    "TEXTO|10|290|100|6|N|I|{TITULO} - página {P} de {T}\r\n"
    "FORMULARIO|L1|210|297|Listado de prueba\r\n"
    "TEXTO|10|15|0|10|B|I|Listado {P}/{T}\r\n"
    "VALOR|10|22|80|8|N|I|K_1\r\n"
    "FILAS|30|5|50\r\n"
    "COLUMNA|10|30|8|N|I|K_10\r\n"
    "COLUMNA|50|40|8|N|D|K_11\r\n";

TEST_F(ProcesadorImpresion, SeRegistraConSuIdentidadDeClase) {
  auto objeto = rt::CreateObjectAs<ClsProcesadorImpresion>(ClassIds::kProcesadorImpresion);
  EXPECT_NE(objeto, nullptr);
}

// Every installed form prints on one page and shows every text value it
// names; the file opens in poppler without a word on standard error.
TEST_F(ProcesadorImpresion, CadaFormularioInstaladoMuestraTodosSusValores) {
  ASSERT_TRUE(cargarInstalado());
  const auto claves = clavesDeFormularios(installPath("_PRN/DEF_IMP.TXT"));
  const std::set<std::string> esperados = {"30001", "30002", "32001", "32002", "33001", "33002",
                                           "33101", "33102", "31001", "39001", "39002", "39003",
                                           "39004", "39101", "39102", "39103", "39104"};
  std::set<std::string> definidos;
  for (const auto& [codigo, c] : claves) definidos.insert(codigo);
  // The forms of every model; an installation may hold others (the internet filing's).
  EXPECT_THAT(definidos, ::testing::IsSupersetOf(esperados));

  for (const auto& [codigo, c] : claves) {
    SCOPED_TRACE(codigo);
    auto col = rt::Collection::create();
    for (const std::string& k : c.textos)
      if (!col->Exists(k)) col->Add("v" + k.substr(2), k);
    for (const std::string& k : c.imagenes) col->Add(installPath("_WMF/ESCUDO.PNG"), k);
    proc.Imprimir(col, codigo, "Prueba " + codigo);
    proc.FinImpresion();
    const auto ficheros = trabajos();
    ASSERT_EQ(ficheros.size(), 1u);
    const auto info = infoPdf(ficheros[0]);
    EXPECT_EQ(info.errores, "");
    EXPECT_THAT(info.texto, HasSubstr("Pages:           1\n"));
    const auto texto = textoPdf(ficheros[0]);
    EXPECT_EQ(texto.errores, "");
    // pdftotext may join a value to its neighbour; each one is there whole.
    for (const std::string& k : c.textos) EXPECT_THAT(texto.texto, HasSubstr("v" + k.substr(2))) << k;
    EXPECT_EQ(imagenesEnPagina(ficheros[0], 1), 1 + static_cast<int>(c.imagenes.size()));
    EXPECT_EQ(revisarPdf(ficheros[0]).codigo, 0) << revisarPdf(ficheros[0]).texto;
    fs::remove(ficheros[0]);
  }
}

// The forms of one job, up to FinImpresion, make one file named by date,
// time, sequence number and the first title; each form is a page with its
// title in the outline, byte for byte.
TEST_F(ProcesadorImpresion, UnTrabajoEsUnFicheroConUnaPaginaPorFormulario) {
  ASSERT_TRUE(cargar(kDefinicionPequena));
  auto col = valores({{"K_1", "Juan Español"}, {"K_2", "1.234,56"}});
  proc.Imprimir(col, "F1", "Mod.300 - Administración ");
  proc.Imprimir(col, "F1", "Mod.300 - Interesado 1");
  proc.Imprimir(col, "F1", "Mod.300 - Interesado 2");
  EXPECT_TRUE(trabajos().size() <= 1);  // only the job's temporary file so far
  proc.FinImpresion();

  const auto ficheros = trabajos();
  ASSERT_EQ(ficheros.size(), 1u);
  const std::string nombre = fs::path(ficheros[0]).filename().string();
  EXPECT_TRUE(std::regex_match(nombre, std::regex(u8(R"(\d{8}_\d{6}_000000_Mod\.300 - Administración\.pdf)"))))
      << nombre;
  const auto info = infoPdf(ficheros[0]);
  EXPECT_EQ(info.errores, "");
  EXPECT_THAT(info.texto, HasSubstr("Pages:           3\n"));
  EXPECT_THAT(info.texto, HasSubstr(u8("Title:           Mod.300 - Administración \n")));
  EXPECT_EQ(esquemaPdf(ficheros[0]).texto, u8("<item page=\"1\">Mod.300 - Administración </item>\n"
                                              "<item page=\"2\">Mod.300 - Interesado 1</item>\n"
                                              "<item page=\"3\">Mod.300 - Interesado 2</item>\n"));
  const auto pagina2 = textoPdf(ficheros[0], 2);
  EXPECT_EQ(pagina2.errores, "");
  EXPECT_THAT(pagina2.texto, HasSubstr("Cabecera de prueba"));
  EXPECT_THAT(pagina2.texto, HasSubstr(u8("Juan Español")));
  EXPECT_THAT(pagina2.texto, HasSubstr("1.234,56"));
  EXPECT_THAT(pagina2.texto, HasSubstr("Importe de prueba"));
  EXPECT_THAT(pagina2.texto, HasSubstr(u8("Mod.300 - Interesado 1 - página 1 de 1")));
}

TEST_F(ProcesadorImpresion, ElNombreLlevaLaFechaYLaHoraDelFinDelTrabajo) {
  ASSERT_TRUE(cargar(kDefinicionPequena));
  rt::setClock([] { return rt::Date{2003, 4, 15, 10, 20, 30}; });
  proc.Imprimir(valores({}), "F1", "Mod.390 - Interesado 12");
  proc.FinImpresion();
  rt::setClock({});
  ASSERT_EQ(trabajos().size(), 1u);
  EXPECT_EQ(fs::path(trabajos()[0]).filename().string(), "20030415_102030_000000_Mod.390 - Interesado 12.pdf");
}

// A job whose file cannot be put in place is a fault of FinImpresion, and
// leaves nothing behind; the next job starts afresh.
TEST_F(ProcesadorImpresion, UnTrabajoQueNoSePuedeGuardarEsUnFallo) {
  ASSERT_TRUE(cargar(kDefinicionPequena));
  proc.Imprimir(valores({}), "F1", "Perdido");
  fs::remove_all(fs::path(programa.path()) / "_IMPRESION");
  EXPECT_NE(faultOf([&] { proc.FinImpresion(); }), 0);
  EXPECT_TRUE(trabajos().empty());
  proc.Imprimir(valores({}), "F1", "Siguiente");
  proc.FinImpresion();
  EXPECT_EQ(trabajos().size(), 1u);
}

// The declaration's number names the job that prints it, in at least six
// digits, so that the names sort in print order (999 before 1000); the
// number a job opened with is the one it keeps.
TEST_F(ProcesadorImpresion, ElNumeroDeLaDeclaracionOrdenaLosTrabajos) {
  ASSERT_TRUE(cargar(kDefinicionPequena));
  rt::setClock([] { return rt::Date{2003, 4, 15, 10, 20, 30}; });
  for (const std::int32_t numero : {1234567, 1000, 999}) {
    proc.lngNumeroDeclaracion(numero);
    proc.Imprimir(valores({}), "F1", "Mod.300 - Interesado 1");
    proc.lngNumeroDeclaracion(numero + 1);
    proc.FinImpresion();
  }
  proc.lngNumeroDeclaracion(0);
  proc.Imprimir(valores({}), "F1", "Hoja");
  proc.FinImpresion();
  rt::setClock({});
  std::vector<std::string> nombres;
  for (const std::string& t : trabajos()) nombres.push_back(fs::path(t).filename().string());
  EXPECT_THAT(nombres,
              ElementsAre("20030415_102030_000000_Hoja.pdf", "20030415_102030_000999_Mod.300 - Interesado 1.pdf",
                          "20030415_102030_001000_Mod.300 - Interesado 1.pdf",
                          "20030415_102030_1234567_Mod.300 - Interesado 1.pdf"));
}

// Jobs of one number, title and second are never put over one another: the
// later ones take "_2", "_3"..., which sort after the first.
TEST_F(ProcesadorImpresion, CadaTrabajoTieneSuFicheroAunqueCoincidanFechaYTitulo) {
  ASSERT_TRUE(cargar(kDefinicionPequena));
  rt::setClock([] { return rt::Date{2003, 4, 15, 10, 20, 30}; });
  for (int i = 0; i < 3; ++i) {
    proc.Imprimir(valores({{"K_1", std::to_string(i)}}), "F1", "Igual");
    proc.FinImpresion();
  }
  rt::setClock({});
  const auto ficheros = trabajos();
  ASSERT_EQ(ficheros.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const std::string sufijo = i == 0 ? "" : "_" + std::to_string(i + 1);
    EXPECT_EQ(fs::path(ficheros[i]).filename().string(), "20030415_102030_000000_Igual" + sufijo + ".pdf");
    EXPECT_THAT(textoPdf(ficheros[i], 1).texto, HasSubstr(std::to_string(i)));
  }
}

TEST_F(ProcesadorImpresion, SinImpresoraLosTrabajosVanALaCarpetaPDF) {
  ASSERT_TRUE(cargar(kDefinicionPequena));
  proc.strImpresora("");
  EXPECT_TRUE(proc.booInicializar());
  EXPECT_TRUE(fs::is_directory(fs::path(programa.path()) / "_IMPRESION" / "PDF"));
  proc.Imprimir(valores({}), "F1", "T");
  proc.FinImpresion();
  EXPECT_EQ(trabajos("PDF").size(), 1u);
}

TEST_F(ProcesadorImpresion, UnNombreDeImpresoraNoSaleDeLaCarpetaDeImpresion) {
  ASSERT_TRUE(cargar(kDefinicionPequena));
  proc.strImpresora("../fuera");
  proc.Imprimir(valores({}), "F1", "T/1");
  proc.FinImpresion();
  ASSERT_EQ(trabajos(".._fuera").size(), 1u);
  EXPECT_THAT(trabajos(".._fuera")[0], HasSubstr("_T_1.pdf"));
  EXPECT_FALSE(fs::exists(fs::path(programa.path()) / "fuera"));
}

TEST_F(ProcesadorImpresion, UnTrabajoSinFormulariosNoDejaFichero) {
  ASSERT_TRUE(cargar(kDefinicionPequena));
  proc.FinImpresion();
  proc.FinImpresion();
  EXPECT_TRUE(trabajos().empty());
}

// The barcode images are pictures named by a value: the empty value shows
// nothing, so a taxpayer copy carries none.
TEST_F(ProcesadorImpresion, LasImagenesDeUnValorSoloSiElValorLasNombra) {
  ASSERT_TRUE(cargar(kDefinicionPequena));
  proc.Imprimir(valores({{"K_3", installPath("_WMF/ESCUDO.PNG")}}), "F1", "Con imagen");
  proc.Imprimir(valores({{"K_3", ""}}), "F1", "Sin imagen");
  proc.FinImpresion();
  const auto ficheros = trabajos();
  ASSERT_EQ(ficheros.size(), 1u);
  EXPECT_EQ(imagenesEnPagina(ficheros[0], 1), 2);
  EXPECT_EQ(imagenesEnPagina(ficheros[0], 2), 1);
}

// A barcode image (black and white, one pixel a module) named by a value is
// drawn with pixels of a whole number of hundredths of an inch, as many as
// its place allows, its corner on the page's grid of hundredths: at 200 dpi
// every module is two dots, starting at a whole dot, and the page reads
// back. A place too small for a hundredth a pixel gets the picture scaled
// to fit.
TEST_F(ProcesadorImpresion, UnCodigoDeBarrasVaEnLaRejillaDeCentesimasDePulgada) {
  TempDir simbolos;
  const std::string png = simbolos.file("PDF_1_1.png");
  ASSERT_EQ(std::system(("zint -b 55 --scale=0.5 -d QUARNEL -o '" + png + "' >/dev/null 2>&1").c_str()), 0);
  quarnel::test::ImagenGris gris;
  ASSERT_TRUE(quarnel::test::CargarGris(png, gris, 0));
  const double ancho = gris.ancho * 0.254, alto = gris.alto * 0.254;
  const auto numero = [](double v) { return rt::Replace(std::to_string(v), ",", "."); };
  // One place off the grid by a little, one twice as large, one too small.
  ASSERT_TRUE(
      cargar("FORMULARIO|B1|210|297|Códigos\r\n"
             "IMAGEN_VALOR|10.1|20.1|" +
             numero(ancho + 0.3) + "|" + numero(alto + 0.3) +
             "|K_1\r\n"
             "IMAGEN_VALOR|10|100|" +
             numero(2 * ancho + 0.3) + "|" + numero(2 * alto + 0.3) +
             "|K_1\r\n"
             "IMAGEN_VALOR|10|200|" +
             numero(ancho * 0.8) + "|" + numero(alto) + "|K_1\r\n"));
  proc.Imprimir(valores({{"K_1", png}}), "B1", "Códigos");
  proc.FinImpresion();
  ASSERT_EQ(trabajos().size(), 1u);
  const auto listadas = imagenesListadas(trabajos()[0]);
  ASSERT_EQ(listadas.size(), 3u);
  EXPECT_EQ(listadas[0].bits, 1);
  EXPECT_FALSE(listadas[0].interpolada);
  EXPECT_EQ(listadas[0].pppX, 100);
  EXPECT_EQ(listadas[0].pppY, 100);
  EXPECT_EQ(listadas[1].pppX, 50);
  EXPECT_GT(listadas[2].pppX, 100);
  // The first symbol at 200 dpi: its start pattern (a bar of 8 modules, a
  // space of 1, a bar of 1...) begins at the grid point 10.16 mm across, dot
  // 80, every module two dots; its height, 7 rows of 3 modules, is 42 dots
  // (poppler may give an image a row more where its edge meets a row of dots
  // at a hair's breadth).
  const std::string pagina = dir.file("pagina.png");
  ASSERT_EQ(quarnel::test::pintarPagina(trabajos()[0], 1, 200, pagina).codigo, 0);
  quarnel::test::ImagenGris render;
  ASSERT_TRUE(quarnel::test::CargarGris(pagina, render, 0));
  const auto negro = [&](int x, int y) { return render.pixeles[static_cast<std::size_t>(y) * render.ancho + x] < 128; };
  int arriba = 0;
  while (arriba < 400 && !negro(85, arriba)) ++arriba;
  int abajo = arriba;
  while (abajo < 400 && negro(85, abajo)) ++abajo;
  EXPECT_GE(abajo - arriba, 42);
  EXPECT_LE(abajo - arriba, 43);
  const int fila = arriba + 20;
  for (int x = 78; x <= 101; ++x) EXPECT_EQ(negro(x, fila), (x >= 80 && x <= 95) || x == 98 || x == 99) << x;
  EXPECT_EQ(quarnel::test::LeerPDF417DePagina(trabajos()[0], 1, 200).size(), 3u);
}

// A value of zeros alone prints blank where the form asks it ("DV"), as an
// empty amount does, and as it is elsewhere.
TEST_F(ProcesadorImpresion, UnCeroSeDejaEnBlancoDondeElFormularioLoPide) {
  ASSERT_TRUE(
      cargar("FORMULARIO|Z1|210|297|Ceros\r\n"
             "CASILLA|10|20|60|8|1|DV|K_1|Uno\r\n"
             "CASILLA|10|40|60|8|2|DV|K_2|Dos\r\n"
             "CASILLA|10|60|60|8|3|D|K_3|Tres\r\n"
             "VALOR|10|80|60|9|N|IV|K_4\r\n"
             "VALOR|10|100|60|9|N|IV|K_5\r\n"));
  proc.Imprimir(valores({{"K_1", "0"}, {"K_2", "6594"}, {"K_3", "0"}, {"K_4", "000"}, {"K_5", "A0"}}), "Z1", "Ceros");
  proc.FinImpresion();
  ASSERT_EQ(trabajos().size(), 1u);
  std::vector<std::string> valoresImpresos;
  for (const auto& p : palabrasPdf(trabajos()[0], 1))
    if (p.texto != "Uno" && p.texto != "Dos" && p.texto != "Tres" && (p.texto.size() > 1 || !rt::IsDigit(p.texto[0])))
      valoresImpresos.push_back(p.texto);
  EXPECT_THAT(valoresImpresos, ElementsAre("6594", "A0"));
  EXPECT_THAT(textoPdf(trabajos()[0]).texto, HasSubstr("Tres\n\n3\n\nA0\n\n0"));  // box 3 shows its zero
}

// Texts are placed by their width: right-aligned ones end at the right edge
// of their room, centred ones sit in its middle, and one wider than its room
// is made smaller to fit. The same text in other sizes and weights has
// widths of its own, on the first page of a job and on those after it.
TEST_F(ProcesadorImpresion, LosTextosSeColocanPorSuAnchura) {
  ASSERT_TRUE(
      cargar("FORMULARIO|A1|210|297|Anchuras\r\n"
             "TEXTO|10|20|100|12|N|D|Derecha\r\n"
             "TEXTO|10|40|100|6|N|D|Derecha\r\n"
             "TEXTO|10|60|100|12|B|D|Derecha\r\n"
             "TEXTO|10|80|100|9|N|C|Centro\r\n"
             "TEXTO|10|100|15|12|N|I|Larguísimo\r\n"
             "TEXTO|10|120|0|12|N|I|Larguísimo\r\n"));
  for (const char* titulo : {"Uno", "Dos"}) proc.Imprimir(valores({}), "A1", titulo);
  proc.FinImpresion();
  ASSERT_EQ(trabajos().size(), 1u);
  constexpr double mm = 72.0 / 25.4;
  for (int pagina : {1, 2}) {
    SCOPED_TRACE(pagina);
    const auto palabras = palabrasPdf(trabajos()[0], pagina);
    ASSERT_EQ(palabras.size(), 6u);
    for (int i : {0, 1, 2}) EXPECT_NEAR(palabras[i].xMax, 110 * mm, 0.5) << i;
    EXPECT_LT(palabras[1].xMax - palabras[1].xMin, (palabras[0].xMax - palabras[0].xMin) * 0.6);
    EXPECT_GT(palabras[2].xMax - palabras[2].xMin, palabras[0].xMax - palabras[0].xMin);
    EXPECT_NEAR((palabras[3].xMin + palabras[3].xMax) / 2, 60 * mm, 0.5);
    EXPECT_NEAR(palabras[4].xMin, 10 * mm, 0.5);
    EXPECT_LE(palabras[4].xMax, 25 * mm + 0.5);          // made smaller to fit its 15 mm
    EXPECT_GT(palabras[5].xMax, palabras[4].xMax + 10);  // no width given: written at its size
  }
}

// The fixed part of a form (texts, boxes' labels) is drawn once and reused;
// a definition loaded again draws the forms it defines, and every page
// still shows its own values over the fixed part.
TEST_F(ProcesadorImpresion, UnaDefinicionCargadaDeNuevoDibujaSusFormularios) {
  ASSERT_TRUE(
      cargar("FORMULARIO|A1|210|297|Uno\r\nTEXTO|10|20|0|12|N|I|Texto primero\r\n"
             "CASILLA|10|40|60|8|01|D|K_2|Etiqueta primera\r\n"));
  proc.Imprimir(valores({{"K_2", "111,11"}}), "A1", "Primero");
  proc.Imprimir(valores({{"K_2", "222,22"}}), "A1", "Segundo");
  proc.FinImpresion();
  ASSERT_TRUE(
      cargar("FORMULARIO|A1|210|297|Dos\r\nTEXTO|10|20|0|12|N|I|Texto segundo\r\n"
             "CASILLA|10|40|60|8|01|D|K_2|Etiqueta segunda\r\n"));
  proc.Imprimir(valores({{"K_2", "333,33"}}), "A1", "Tercero");
  proc.FinImpresion();
  const auto ficheros = trabajos();
  ASSERT_EQ(ficheros.size(), 2u);
  const std::string p1 = textoPdf(ficheros[0], 1).texto;
  const std::string p2 = textoPdf(ficheros[0], 2).texto;
  const std::string otro = textoPdf(ficheros[1]).texto;
  EXPECT_THAT(p1, HasSubstr("Texto primero"));
  EXPECT_THAT(p1, HasSubstr("111,11"));
  EXPECT_THAT(p1, Not(HasSubstr("222,22")));
  EXPECT_THAT(p2, HasSubstr("Etiqueta primera"));
  EXPECT_THAT(p2, HasSubstr("222,22"));
  EXPECT_THAT(p2, Not(HasSubstr("111,11")));
  EXPECT_THAT(otro, HasSubstr("Texto segundo"));
  EXPECT_THAT(otro, HasSubstr("Etiqueta segunda"));
  EXPECT_THAT(otro, HasSubstr("333,33"));
  EXPECT_THAT(otro, Not(HasSubstr("primer")));
}

// A PNG file of one colour, `ancho` x `alto` pixels.
void escribirPng(const std::string& p_strRuta, int ancho, int alto) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(ancho);
  png.height = static_cast<png_uint_32>(alto);
  png.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> pixeles;
  for (int i = 0; i < ancho * alto; ++i) pixeles.insert(pixeles.end(), {0x33, 0x66, 0x99});
  ASSERT_TRUE(png_image_write_to_file(&png, p_strRuta.c_str(), 0, pixeles.data(), 0, nullptr));
}

// A picture of the picture folder shown on every page of a job is held once
// in the file, every page showing the same image.
TEST_F(ProcesadorImpresion, UnaImagenDeLaCarpetaEstaUnaVezEnElFichero) {
  ASSERT_TRUE(cargar(kDefinicionPequena));
  for (const char* titulo : {"Primero", "Segundo", "Tercero"}) proc.Imprimir(valores({}), "F1", titulo);
  proc.FinImpresion();
  ASSERT_EQ(trabajos().size(), 1u);
  const auto imagenes = imagenesListadas(trabajos()[0]);
  ASSERT_EQ(imagenes.size(), 3u);
  for (const auto& i : imagenes) {
    EXPECT_EQ(i.objeto, imagenes[0].objeto) << "page " << i.pagina;
    EXPECT_EQ(i.ancho, 96);
  }
}

// The pictures of the picture folder are kept decoded between forms and
// jobs, but a file that changed is read again, and one that went missing is
// the fault it is on a first read.
TEST_F(ProcesadorImpresion, UnaImagenDeLaCarpetaQueCambiaSeVuelveALeer) {
  struct Caso {
    const char* nombre;
    bool renombrando;  // the new file is written apart and renamed over the old one
  };
  for (const Caso& caso : {Caso{"sobrescrita", false}, Caso{"sustituida", true}}) {
    SCOPED_TRACE(caso.nombre);
    TempDir wmf;
    proc.strRutaWMF(wmf.path());
    const std::string escudo = wmf.file("ESCUDO.PNG");
    ASSERT_TRUE(cargar(kDefinicionPequena));
    escribirPng(escudo, 8, 8);
    proc.Imprimir(valores({}), "F1", "Antes");
    proc.FinImpresion();
    if (caso.renombrando) {
      escribirPng(wmf.file("nuevo.png"), 64, 48);
      fs::rename(wmf.file("nuevo.png"), escudo);
    } else {
      escribirPng(escudo, 64, 48);
    }
    proc.Imprimir(valores({}), "F1", "Después");
    fs::remove(escudo);
    EXPECT_EQ(faultOf([&] { proc.Imprimir(valores({}), "F1", "Sin imagen"); }), 53);
    proc.FinImpresion();

    const auto ficheros = trabajos();
    ASSERT_EQ(ficheros.size(), 2u);
    const auto antes = imagenesListadas(ficheros[0]);
    const auto despues = imagenesListadas(ficheros[1]);
    ASSERT_EQ(antes.size(), 1u);
    ASSERT_EQ(despues.size(), 1u);  // the form that faulted drew no page
    EXPECT_EQ(antes[0].ancho, 8);
    EXPECT_EQ(despues[0].ancho, 64);
    EXPECT_EQ(despues[0].alto, 48);
    for (const auto& f : ficheros) fs::remove(f);
  }
}

// A listing: 120 rows at 50 a page are three pages, the frame's values on
// each, the rows in order.
TEST_F(ProcesadorImpresion, UnListadoReparteLasFilasEnPaginas) {
  ASSERT_TRUE(cargar(kDefinicionPequena));
  auto filas = rt::Collection::create();
  for (int i = 1; i <= 120; ++i)
    filas->Add(valores({{"K_10", "NIF" + rt::ZeroPad(i, 3)}, {"K_11", std::to_string(i) + ",00"}}));
  proc.ImprimirListado(valores({{"K_1", "Cabecera del envío"}}), filas, "L1", 50, "Listado");
  proc.FinImpresion();
  const auto ficheros = trabajos();
  ASSERT_EQ(ficheros.size(), 1u);
  EXPECT_THAT(infoPdf(ficheros[0]).texto, HasSubstr("Pages:           3\n"));
  const std::string p1 = textoPdf(ficheros[0], 1).texto;
  const std::string p3 = textoPdf(ficheros[0], 3).texto;
  EXPECT_THAT(p1, HasSubstr("Listado 1/3"));
  EXPECT_THAT(p1, HasSubstr(u8("Cabecera del envío")));
  EXPECT_THAT(p1, HasSubstr("NIF001"));
  EXPECT_THAT(p1, HasSubstr("NIF050"));
  EXPECT_THAT(p1, Not(HasSubstr("NIF051")));
  EXPECT_THAT(p3, HasSubstr("Listado 3/3"));
  EXPECT_THAT(p3, HasSubstr(u8("Cabecera del envío")));
  EXPECT_THAT(p3, HasSubstr("NIF101"));
  EXPECT_THAT(p3, HasSubstr("NIF120"));
  EXPECT_THAT(p3, HasSubstr("120,00"));
}

TEST_F(ProcesadorImpresion, UnListadoSinFilasEsUnaPaginaConSuMarco) {
  ASSERT_TRUE(cargar(kDefinicionPequena));
  proc.ImprimirListado(valores({{"K_1", "Marco"}}), rt::Collection::create(), "L1", 0, "Listado vacío");
  proc.FinImpresion();
  ASSERT_EQ(trabajos().size(), 1u);
  EXPECT_THAT(textoPdf(trabajos()[0]).texto, HasSubstr("Marco"));
}

// Every character of Windows-1252 the forms print reaches the page as that
// character, in both fonts; outline titles and the document's title are
// Unicode texts and keep theirs too.
TEST_F(ProcesadorImpresion, LosCaracteresDeWindows1252LleganComoSon) {
  ASSERT_TRUE(
      cargar("FORMULARIO|A1|210|297|Letras\r\n"
             "VALOR|10|20|0|10|N|I|K_1\r\n"
             "VALOR|10|40|0|10|B|I|K_1\r\n"));
  const std::string texto = "Año 2003 Nº 5 € ÑÇÜ çüé «ª» (a\\b)";
  proc.Imprimir(valores({{"K_1", texto}}), "A1", "Mod.300 - Español € ñ");
  proc.FinImpresion();
  ASSERT_EQ(trabajos().size(), 1u);
  const auto t = textoPdf(trabajos()[0]);
  EXPECT_EQ(t.errores, "");
  const std::string esperado = u8(texto);
  std::size_t veces = 0;
  for (std::size_t i = t.texto.find(esperado); i != std::string::npos; i = t.texto.find(esperado, i + 1)) ++veces;
  EXPECT_EQ(veces, 2u) << t.texto;
  EXPECT_THAT(infoPdf(trabajos()[0]).texto, HasSubstr(u8("Title:           Mod.300 - Español € ñ\n")));
  EXPECT_EQ(esquemaPdf(trabajos()[0]).texto, u8("<item page=\"1\">Mod.300 - Español € ñ</item>\n"));
}

// A picture named by a value that the image store holds (a barcode the
// image builder made) is taken from there, one bit a pixel, without its file
// being read; it reads back from the page as the symbol it is.
TEST_F(ProcesadorImpresion, UnaImagenDelAlmacenNoSeLeeDeSuFichero) {
  ASSERT_TRUE(cargar(kDefinicionPequena));
  // A symbol of zxing's own making would be circular; the store takes the
  // rows of a PNG file: these are those of a small PDF417 symbol of "QUARNEL".
  TempDir simbolos;
  const std::string png = simbolos.file("PDF_1_1.png");
  ASSERT_EQ(std::system(("zint -b 55 --scale=1 -d QUARNEL -o '" + png + "' >/dev/null 2>&1").c_str()), 0);
  quarnel::test::ImagenGris gris;
  ASSERT_TRUE(quarnel::test::CargarGris(png, gris, 0));
  const std::size_t porFila = (static_cast<std::size_t>(gris.ancho) + 7) / 8;
  std::string filas;
  for (int y = 0; y < gris.alto; ++y) {
    std::string fila(porFila + 1, '\0');
    for (int x = 0; x < gris.ancho; ++x)
      if (gris.pixeles[static_cast<std::size_t>(y) * gris.ancho + x] > 127)
        fila[1 + x / 8] |= static_cast<char>(0x80 >> (x % 8));
    filas += fila;
  }
  auto imagen = std::make_shared<rt::OneBitImage>();
  imagen->width = gris.ancho;
  imagen->height = gris.alto;
  uLongf largo = compressBound(static_cast<uLong>(filas.size()));
  imagen->rows.resize(largo);
  ASSERT_EQ(compress(reinterpret_cast<Bytef*>(imagen->rows.data()), &largo,
                     reinterpret_cast<const Bytef*>(filas.data()), static_cast<uLong>(filas.size())),
            Z_OK);
  imagen->rows.resize(largo);
  fs::remove(png);  // only the store has it now
  rt::StoreImage(png, imagen);
  proc.Imprimir(valores({{"K_3", png}}), "F1", "Con código");
  proc.FinImpresion();
  rt::ForgetImage(png);
  ASSERT_EQ(trabajos().size(), 1u);
  const auto listadas = imagenesListadas(trabajos()[0]);
  ASSERT_EQ(listadas.size(), 2u);  // the picture of the folder and the symbol
  EXPECT_EQ(listadas[1].ancho, gris.ancho);
  EXPECT_EQ(listadas[1].alto, gris.alto);
  EXPECT_EQ(quarnel::test::LeerBytesDePagina(trabajos()[0], 1), "QUARNEL");
}

// ---- Faults: the caller's trap reports them; nothing half-drawn is left ----

TEST_F(ProcesadorImpresion, UnFormularioDesconocidoEsUnFalloYNoImprimeNada) {
  ASSERT_TRUE(cargar(kDefinicionPequena));
  const auto fallo = quarnel::test::thrownFault([&] { proc.Imprimir(valores({}), "99999", "T"); });
  ASSERT_TRUE(fallo.has_value());
  EXPECT_EQ(fallo->number(), 5);
  EXPECT_THAT(fallo->description(), HasSubstr("99999"));
  proc.FinImpresion();
  EXPECT_TRUE(trabajos().empty());
}

TEST_F(ProcesadorImpresion, UnListadoSobreUnFormularioSinFilasEsUnFallo) {
  ASSERT_TRUE(cargar(kDefinicionPequena));
  EXPECT_EQ(faultOf([&] { proc.ImprimirListado(valores({}), rt::Collection::create(), "F1", 50, "T"); }), 5);
}

TEST_F(ProcesadorImpresion, UnaImagenQueFaltaEsUnFalloYElFormularioNoSeDibuja) {
  ASSERT_TRUE(cargar(kDefinicionPequena));
  proc.Imprimir(valores({}), "F1", "Primero");
  proc.strRutaWMF(dir.folder("vacia"));
  const auto fallo = quarnel::test::thrownFault([&] { proc.Imprimir(valores({}), "F1", "Segundo"); });
  ASSERT_TRUE(fallo.has_value());
  EXPECT_EQ(fallo->number(), 53);
  EXPECT_THAT(fallo->description(), HasSubstr("ESCUDO.PNG"));
  proc.FinImpresion();
  const auto ficheros = trabajos();
  ASSERT_EQ(ficheros.size(), 1u);
  EXPECT_THAT(infoPdf(ficheros[0]).texto, HasSubstr("Pages:           1\n"));
  EXPECT_THAT(esquemaPdf(ficheros[0]).texto, Not(HasSubstr("Segundo")));
}

TEST_F(ProcesadorImpresion, UnaImagenDeValorQueFaltaEsUnFallo) {
  ASSERT_TRUE(cargar(kDefinicionPequena));
  EXPECT_EQ(faultOf([&] { proc.Imprimir(valores({{"K_3", dir.file("no.png")}}), "F1", "T"); }), 53);
  const std::string noPng = dir.write("falso.png", "no es una imagen");
  EXPECT_EQ(faultOf([&] { proc.Imprimir(valores({{"K_3", noPng}}), "F1", "T"); }), 53);
  proc.FinImpresion();
  EXPECT_TRUE(trabajos().empty());
}

TEST_F(ProcesadorImpresion, UnTrabajoSinTerminarNoDejaNadaAlLiberarElProcesador) {
  ASSERT_TRUE(cargar(kDefinicionPequena));
  {
    ClsProcesadorImpresion otro;
    otro.strImpresora("IMPRESORA1");
    otro.strRutaWMF(installPath("_WMF"));
    ASSERT_TRUE(otro.booCargarDefinicion(dir.file("DEF_IMP.TXT")));
    otro.Imprimir(valores({}), "F1", "Sin terminar");
    EXPECT_EQ(trabajos().size(), 1u);  // its temporary file
  }
  EXPECT_TRUE(trabajos().empty());
}

// A line that is not sound: a box naming the file and the line, false, and
// the forms loaded before stay in force.
TEST_F(ProcesadorImpresion, UnaLineaMalFormadaRechazaLaDefinicion) {
  struct Caso {
    const char* linea;
    const char* motivo;
  };
  const Caso casos[] = {
      {"TEXTO|10|20|0|12|B|I", "campos"},
      {"CASILLA|10|x|60|8|01|D|K_2|Etiqueta", "no es un número"},
      {"CASILLA|10|40|60|8|01|D|2|Etiqueta", "clave de valor"},
      {"CASILLA|10|40|0|8|01|D|K_2|Etiqueta", "mayor que 0"},
      {"VALOR|10|30|60|9|N|Z|K_1", "alineación"},
      {"VALOR|10|30|60|9|X|D|K_1", "estilo"},
      {"IMAGEN|1|1|10|10|../x.png", "imagen"},
      {"COLUMNA|10|30|8|N|I|K_10", "COLUMNA antes de FILAS"},
      {"CUADRO|1|2", "desconocido"},
      {"FORMULARIO|F1|210|297|repetido", "ya está definido"},
      {"RECUADRO|5|5|200|287|0.3|2", "gris"},
  };
  ASSERT_TRUE(cargar(kDefinicionPequena));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linea);
    BoxRecorder cajas;
    EXPECT_FALSE(cargar(std::string("FORMULARIO|F1|210|297|x\r\n") + c.linea + "\r\n"));
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(cajas.boxes()[0].title, "Cargar Definición de Impresos");
    EXPECT_THAT(cajas.boxes()[0].text, HasSubstr("DEF_IMP.TXT, línea 2: "));
    EXPECT_THAT(cajas.boxes()[0].text, HasSubstr(c.motivo));
  }
  // The small definition is still the one in force.
  proc.Imprimir(valores({}), "L1", "Sigue");
  proc.FinImpresion();
  EXPECT_EQ(trabajos().size(), 1u);
}

TEST_F(ProcesadorImpresion, UnFicheroSinFormulariosOQueFaltaRechazaLaDefinicion) {
  BoxRecorder cajas;
  EXPECT_FALSE(cargar("; solo comentarios\r\n\r\n"));
  EXPECT_FALSE(cargar("TEXTO|10|20|0|12|B|I|sin formulario\r\n"));
  EXPECT_FALSE(proc.booCargarDefinicion(dir.file("NO_EXISTE.TXT")));
  ASSERT_EQ(cajas.boxes().size(), 3u);
  EXPECT_THAT(cajas.boxes()[0].text, HasSubstr("no define ningún formulario"));
  EXPECT_THAT(cajas.boxes()[1].text, HasSubstr("antes del primer FORMULARIO"));
  EXPECT_THAT(cajas.boxes()[2].text, HasSubstr("NO_EXISTE.TXT"));
}

}  // namespace
