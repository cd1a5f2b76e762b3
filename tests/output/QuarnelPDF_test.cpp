// The barcode record as a host gets it from the program: for a sample
// return of every model, QELPDF.TXT in the program folder holds exactly the
// record of the regime's layout in the OEM code page, and the symbols of
// the printed administration copy read back from the page to exactly those
// bytes. The run's images go with the run: its temporary folder is empty
// afterwards.
#include <dirent.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/CodePage.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"
#include "tests/support/Ejecucion.h"
#include "tests/support/LectorPDF417.h"
#include "tests/support/Poppler.h"
#include "tests/support/TestSupport.h"

namespace {

using ::testing::HasSubstr;

// The length of the record of a barcode layout of the installation.
std::size_t LongitudRegistro(const std::string& fichero) {
  for (const std::string& linea : rt::ReadAllLines(quarnel::test::prnPath(fichero))) {
    if (linea.rfind("REG|PDFIVA|", 0) == 0) return static_cast<std::size_t>(std::stoi(rt::Split(linea, '|')[2]));
  }
  return 0;
}

// The job files of a run, sorted by name.
std::vector<std::string> Trabajos(const quarnel::test::Ejecucion& e) {
  std::vector<std::string> r;
  const std::string carpeta = e.enPrograma("_IMPRESION/PDF");
  if (DIR* d = opendir(carpeta.c_str())) {
    while (dirent* f = readdir(d)) {
      const std::string nombre = f->d_name;
      if (nombre.size() > 4 && nombre.compare(nombre.size() - 4, 4, ".pdf") == 0) r.push_back(carpeta + "/" + nombre);
    }
    closedir(d);
  }
  std::sort(r.begin(), r.end());
  return r;
}

// What a run left in its temporary folder.
std::vector<std::string> Restos(const std::string& carpeta) {
  std::vector<std::string> r;
  if (DIR* d = opendir(carpeta.c_str())) {
    while (dirent* f = readdir(d))
      if (std::string(f->d_name) != "." && std::string(f->d_name) != "..") r.push_back(f->d_name);
    closedir(d);
  }
  return r;
}

// The record the symbols of the run's last job show, the last return's (its
// administration copy: its form, or its first form of two, carries them).
std::string RegistroImpreso(const quarnel::test::Ejecucion& e) {
  const std::vector<std::string> trabajos = Trabajos(e);
  if (trabajos.empty()) return std::string();
  return quarnel::test::LeerBytesDelPdf(trabajos.back(), 2);
}

class QuarnelPDF : public ::testing::TestWithParam<const char*> {};

TEST_P(QuarnelPDF, QELPDFYSusImagenesLlevanElRegistroDelModelo) {
  const std::string modelo = GetParam();
  const bool simplificado = modelo == "310" || modelo == "391";
  std::string datos = quarnel::test::readFile(quarnel::test::sourcePath("examples/sample-" + modelo + ".txt"));
  ASSERT_FALSE(datos.empty());
  quarnel::test::Ejecucion e;
  e.Datos(datos);
  quarnel::test::TempDir temporal;
  const quarnel::test::Resultado r = e.Ejecutar({e.Ini()}, {"TMPDIR=" + temporal.path()});

  const std::string registro = quarnel::test::readFile(e.enPrograma("QELPDF.TXT"));
  ASSERT_FALSE(registro.empty()) << "exit " << r.salida << ": " << r.cajas;
  EXPECT_EQ(registro.size(), LongitudRegistro(simplificado ? "F_PDF_S.TXT" : "F_PDF.TXT"));
  EXPECT_EQ(registro.substr(0, 10), "PDFIVA" + std::string(simplificado ? "S" : "G") + modelo);
  EXPECT_EQ(registro.find_first_of("\r\n"), std::string::npos);  // no line end
  EXPECT_EQ(r.salida, 0) << r.cajas;
  ASSERT_FALSE(Trabajos(e).empty()) << r.cajas;
  EXPECT_LE(quarnel::test::LeerPDF417DePagina(Trabajos(e).back(), 1).size(), 2u);
  EXPECT_EQ(RegistroImpreso(e), registro);
  EXPECT_THAT(Restos(temporal.path()), ::testing::IsEmpty());
}

// Page 1 of the administration copy as a scanner at the tax office sees it:
// drawn in grey at 200 and at 300 dpi, its symbols read back to the record
// of QELPDF.TXT. Each of their modules is a pixel of the barcode image,
// placed at 100 pixels an inch (a module of 0.254 mm) and never smoothed.
TEST_P(QuarnelPDF, LaPrimeraPaginaSeLeeA200YA300PuntosPorPulgada) {
  const std::string modelo = GetParam();
  quarnel::test::Ejecucion e;
  e.Datos(quarnel::test::readFile(quarnel::test::sourcePath("examples/sample-" + modelo + ".txt")));
  const quarnel::test::Resultado r = e.Ejecutar({e.Ini(false, {"COP_INT=0"})});
  ASSERT_EQ(r.salida, 0) << r.cajas;
  const std::string registro = quarnel::test::readFile(e.enPrograma("QELPDF.TXT"));
  ASSERT_FALSE(registro.empty());
  // The last return's job: QELPDF.TXT holds its record.
  const std::vector<std::string> trabajos = Trabajos(e);
  ASSERT_FALSE(trabajos.empty());
  const std::string copia = trabajos.back();
  for (int ppp : {200, 300}) {
    SCOPED_TRACE(ppp);
    std::string leido;
    for (const quarnel::test::LecturaPDF417& l : quarnel::test::LeerPDF417DePagina(copia, 1, ppp)) leido += l.bytes;
    EXPECT_EQ(leido, registro);
  }
  int simbolos = 0;
  for (const quarnel::test::ImagenListada& i : quarnel::test::imagenesListadas(copia)) {
    if (i.pagina != 1 || i.bits != 1) continue;
    ++simbolos;
    EXPECT_EQ(i.pppX, 100);
    EXPECT_EQ(i.pppY, 100);
    EXPECT_FALSE(i.interpolada);
  }
  EXPECT_GE(simbolos, 1);
  EXPECT_LE(simbolos, 2);
}

// ---- Returns with the widest values the data file and the rules admit ----

// The lines of return `n` (1-based) of an example file.
std::vector<std::string> Declaracion(const std::string& ejemplo, int n) {
  std::vector<std::string> lineas;
  int vista = 0;
  for (const std::string& linea : rt::ReadAllLines(quarnel::test::sourcePath("examples/" + ejemplo))) {
    if (linea.rfind("R01", 0) == 0) ++vista;
    if (vista == n && !linea.empty()) lineas.push_back(linea);
  }
  return lineas;
}

// `texto` in place of the characters from `posicion` (1-based) of the
// record of that type.
void Poner(std::vector<std::string>& lineas, const std::string& tipo, std::size_t posicion, const std::string& texto) {
  for (std::string& l : lineas)
    if (l.rfind(tipo, 0) == 0) l.replace(posicion - 1, texto.size(), texto);
}

std::string Unir(const std::vector<std::string>& lineas) {
  std::string datos;
  for (const std::string& l : lineas) datos += l + "\r\n";
  return datos;
}

// A name of all its 60 characters, with letters outside plain ASCII.
const std::string kNombreMasLargo = std::string(
                                        "MU\xD1OZ IBA\xD1"
                                        "EZ DE LA PE\xD1"
                                        "A Y GARC\xCD"
                                        "A-ESPA\xD1"
                                        "A, MAR\xCD"
                                        "A DE LOS \xC1NGELES Y HERMANOS")
                                        .substr(0, 60);

// The text of a field of a barcode layout in a record.
std::string Campo(const std::string& registro, const std::string& fichero, const std::string& nombre) {
  for (const std::string& linea : rt::ReadAllLines(quarnel::test::prnPath(fichero))) {
    const std::vector<std::string> c = rt::Split(linea, '|');
    if (c.size() > 3 && c[0] == "CAM" && c[1] == nombre)
      return registro.substr(static_cast<std::size_t>(std::stoi(c[2]) - 1), static_cast<std::size_t>(std::stoi(c[3])));
  }
  return "(" + nombre + " is no field)";
}

struct DeclaracionAncha {
  const char* modelo;
  std::string datos;
  // Fields of the record and what they must carry, whole.
  std::vector<std::pair<std::string, std::string>> campos;
};

std::vector<DeclaracionAncha> DeclaracionesAnchas() {
  std::vector<DeclaracionAncha> r;
  {
    // Model 390: a main activity of ten digits, exports of 13 whole digits,
    // an amount to refund of -999,999,999,999.99, twelve series of eight
    // characters in each book, numbered up to 999,999,999.
    std::vector<std::string> l;
    for (const std::string& linea : Declaracion("sample-390.txt", 1))
      if (linea.rfind("F01", 0) != 0) l.push_back(linea);
    Poner(l, "R05", 13, kNombreMasLargo + "3162000000");
    l.push_back("P00IM6510999999999999999");
    l.push_back("P00IM0030-99999999999999");
    std::string emitidas;
    for (const char libro : {'E', 'R'}) {
      for (int fila = 1; fila <= 12; ++fila) {
        const std::string serie = std::string("SERIE") + libro + (fila < 10 ? "0" : "") + std::to_string(fila);
        l.push_back(std::string("F01") + libro + serie + "000000001999999999");
        if (libro == 'E') emitidas += serie + "000000001999999999";
      }
    }
    r.push_back({"390",
                 Unir(l),
                 {{"NOMBRE", rt::AnsiToOem(kNombreMasLargo)},
                  {"AP_EPIG", "162000000"},
                  {"EXPOR", "999999999999999"},
                  {"M390_A_DEV", "-99999999999999"},
                  {"FACTURAS_EMI", emitidas + std::string(78, ' ')}}});
  }
  {
    // Model 310: a sixth activity's epigraph of ten digits, its code of nine,
    // intra-community deliveries of 13 whole digits.
    std::vector<std::string> l = Declaracion("sample-310.txt", 1);
    Poner(l, "R05", 13, kNombreMasLargo + "1659000000");
    Poner(l, "R11", 56, "1234567890");
    l.push_back("P00IM0054000000000010000");
    l.push_back("P00IM0101999999999999999");
    r.push_back({"310",
                 Unir(l),
                 {{"AP_EPIG", "659000000"},
                  {"M310_EPI_SEC_6", "1"},
                  {"M310_EPIGRAFE_PDF_6", "234567890"},
                  {"M310_ENTREGAS_INTRA", "999999999999999"}}});
  }
  {
    // Model 391: a farming epigraph of ten digits, kept as written, and an
    // amount to refund of -99,999,999,999.00, the widest its rules admit.
    std::vector<std::string> l = Declaracion("sample-391.txt", 2);
    Poner(l, "R05", 13, kNombreMasLargo + "3999999999");
    Poner(l, "R14", 56, "2147483647");
    l.push_back("P00IM0108-09999999999900");
    r.push_back(
        {"391",
         Unir(l),
         {{"AP_EPIG", "999999999"}, {"M391_EPI_ACT_PDF_1", "2147483647"}, {"M391_A_DEVOLVER", "-9999999999900"}}});
  }
  return r;
}

// Each of them is printed, its record carrying every widest value whole and
// its administration copy reading back to the record at 200 dpi, and filed
// over the internet.
TEST(QuarnelPDFAnchos, LasDeclaracionesMasAnchasSeImprimenYSePresentan) {
  for (const DeclaracionAncha& d : DeclaracionesAnchas()) {
    SCOPED_TRACE(d.modelo);
    const bool simplificado = std::string(d.modelo) == "310" || std::string(d.modelo) == "391";
    {
      quarnel::test::Ejecucion e;
      e.Datos(d.datos);
      const quarnel::test::Resultado r = e.Ejecutar({e.Ini(false, {"COP_INT=0"})});
      EXPECT_EQ(r.salida, 0) << r.cajas;
      const std::vector<quarnel::test::Entrada> entradas = quarnel::test::LeerErrores(e.enDatos("ERRORES.TXT"));
      ASSERT_EQ(entradas.size(), 2u);
      EXPECT_EQ(entradas[1].codigo, "098") << entradas[1].texto;
      const std::string registro = quarnel::test::readFile(e.enPrograma("QELPDF.TXT"));
      for (const auto& [campo, valor] : d.campos)
        EXPECT_EQ(Campo(registro, simplificado ? "F_PDF_S.TXT" : "F_PDF.TXT", campo), valor) << campo;
      const std::vector<std::string> trabajos = Trabajos(e);
      ASSERT_EQ(trabajos.size(), 1u);
      std::string leido;
      for (const quarnel::test::LecturaPDF417& l : quarnel::test::LeerPDF417DePagina(trabajos[0], 1, 200))
        leido += l.bytes;
      EXPECT_EQ(leido, registro);
    }
    {
      quarnel::test::Ejecucion e;
      e.Datos(d.datos);
      const quarnel::test::Resultado r = e.Ejecutar({e.Ini(true)});
      EXPECT_EQ(r.salida, 0) << r.cajas;
      const std::vector<quarnel::test::Entrada> entradas = quarnel::test::LeerErrores(e.enDatos("ERRORES.TXT"));
      ASSERT_GE(entradas.size(), 2u);
      EXPECT_EQ(entradas[1].codigo, "098") << entradas[1].texto;
      EXPECT_TRUE(quarnel::test::exists(e.enDatos("ENVIO.ZIP")));
      EXPECT_THAT(quarnel::test::readFile(e.enPrograma("QELNET.TXT")),
                  HasSubstr(quarnel::test::readFile(e.enPrograma("QELPDF.TXT"))));
    }
  }
}

// A name with a letter outside plain ASCII reaches QELPDF.TXT and the images
// in the OEM code page ("Ñ" is 0xD1 in the host's file, 0xA5 in the record).
TEST(QuarnelPDFTexto, UnaEnieLlegaEnElJuegoOEM) {
  std::string datos = quarnel::test::readFile(quarnel::test::sourcePath("examples/sample-300.txt"));
  const std::size_t nombre = datos.find("TALLERES ALDAIA, S.L.");
  ASSERT_NE(nombre, std::string::npos);
  datos.replace(nombre, 21, "TALLERES MU\xD1OZ, S.L. ");
  quarnel::test::Ejecucion e;
  e.Datos(datos);
  const quarnel::test::Resultado r = e.Ejecutar({e.Ini()});
  const std::string registro = quarnel::test::readFile(e.enPrograma("QELPDF.TXT"));
  ASSERT_FALSE(registro.empty()) << r.cajas;
  EXPECT_THAT(registro, HasSubstr("TALLERES MU\xA5OZ, S.L."));
  EXPECT_EQ(registro.find('\xD1'), std::string::npos);
  EXPECT_EQ(RegistroImpreso(e), registro);
}

// A barcode layout with a broken line stops the run at start-up with a box
// that names the file and the line; no record is made.
TEST(QuarnelPDFFormato, UnaLineaRotaDeLaPlantillaParaElArranque) {
  for (const char* fichero : {"F_PDF.TXT", "F_PDF_S.TXT"}) {
    SCOPED_TRACE(fichero);
    quarnel::test::Ejecucion e;
    e.Datos(quarnel::test::readFile(quarnel::test::sourcePath("examples/sample-300.txt")));
    const std::string plantilla = e.enPrograma(std::string("_PRN/") + fichero);
    std::string texto = quarnel::test::readFile(plantilla);
    const std::size_t campo = texto.find("CAM|NIF|");
    ASSERT_NE(campo, std::string::npos);
    texto.replace(campo, 8, "CAM|NIF|X");  // its position is no number
    quarnel::test::writeFile(plantilla, texto);
    const quarnel::test::Resultado r = e.Ejecutar({e.Ini()});
    EXPECT_EQ(r.salida, 4);
    EXPECT_THAT(r.cajas, HasSubstr(plantilla));
    EXPECT_THAT(r.cajas, HasSubstr("línea"));
    EXPECT_FALSE(quarnel::test::exists(e.enPrograma("QELPDF.TXT")));
  }
}

INSTANTIATE_TEST_SUITE_P(Modelos, QuarnelPDF, ::testing::Values("300", "320", "330", "331", "390", "310", "391"));

}  // namespace
