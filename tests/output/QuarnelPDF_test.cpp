// The barcode record as a host gets it from the program: for a sample
// return of every model, QELPDF.TXT in the program folder holds exactly the
// record of the regime's layout in the OEM code page, and the images the
// run made for it read back to exactly those bytes.
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/Text.h"
#include "runtime/TextFile.h"
#include "tests/support/Ejecucion.h"
#include "tests/support/LectorPDF417.h"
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

// The images of the last record the run made, in their order: the images
// are named PDF_<call>_<part>.png in the run's quarnel-pdf-* folder below
// `carpeta`, one call per record.
std::vector<std::string> ImagenesUltimoRegistro(const std::string& carpeta) {
  std::vector<std::pair<std::pair<int, int>, std::string>> imagenes;
  DIR* raiz = opendir(carpeta.c_str());
  if (raiz == nullptr) return {};
  while (dirent* e = readdir(raiz)) {
    const std::string nombre = e->d_name;
    if (nombre.rfind("quarnel-pdf-", 0) != 0) continue;
    const std::string sub = carpeta + "/" + nombre;
    DIR* d = opendir(sub.c_str());
    while (d != nullptr && (e = readdir(d)) != nullptr) {
      int llamada = 0, parte = 0;
      if (std::sscanf(e->d_name, "PDF_%d_%d.png", &llamada, &parte) == 2) {
        imagenes.push_back({{llamada, parte}, sub + "/" + e->d_name});
      }
    }
    if (d != nullptr) closedir(d);
  }
  closedir(raiz);
  std::sort(imagenes.begin(), imagenes.end());
  std::vector<std::string> ultimas;
  for (const auto& [orden, ruta] : imagenes) {
    if (orden.first == imagenes.back().first.first) ultimas.push_back(ruta);
  }
  return ultimas;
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
  const quarnel::test::Resultado r = e.Ejecutar({e.Ini(true)}, {"TMPDIR=" + temporal.path()});

  const std::string registro = quarnel::test::readFile(e.enPrograma("QELPDF.TXT"));
  ASSERT_FALSE(registro.empty()) << "exit " << r.salida << ": " << r.cajas;
  EXPECT_EQ(registro.size(), LongitudRegistro(simplificado ? "F_PDF_S.TXT" : "F_PDF.TXT"));
  EXPECT_EQ(registro.substr(0, 10), "PDFIVA" + std::string(simplificado ? "S" : "G") + modelo);
  EXPECT_EQ(registro.find_first_of("\r\n"), std::string::npos);  // no line end
  const std::vector<std::string> imagenes = ImagenesUltimoRegistro(temporal.path());
  ASSERT_FALSE(imagenes.empty()) << r.cajas;
  EXPECT_LE(imagenes.size(), 2u);
  EXPECT_EQ(quarnel::test::LeerImagenesPDF417(imagenes), registro);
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
  quarnel::test::TempDir temporal;
  const quarnel::test::Resultado r = e.Ejecutar({e.Ini(true)}, {"TMPDIR=" + temporal.path()});
  const std::string registro = quarnel::test::readFile(e.enPrograma("QELPDF.TXT"));
  ASSERT_FALSE(registro.empty()) << r.cajas;
  EXPECT_THAT(registro, HasSubstr("TALLERES MU\xA5OZ, S.L."));
  EXPECT_EQ(registro.find('\xD1'), std::string::npos);
  EXPECT_EQ(quarnel::test::LeerImagenesPDF417(ImagenesUltimoRegistro(temporal.path())), registro);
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
