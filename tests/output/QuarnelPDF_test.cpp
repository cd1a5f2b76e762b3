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
