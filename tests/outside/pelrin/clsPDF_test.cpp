// The barcode image builder: PDF417 images that a standard reader decodes
// back to the record's bytes exactly, one image or two, and an honest false
// (no names) when the record does not fit or there is nothing to encode.
#include "interfaces/clsPDF.h"

#include <cairo.h>
#include <zint.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/Component.h"
#include "runtime/TextFile.h"
#include "tests/support/LectorPDF417.h"
#include "tests/support/TestSupport.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Bytes of every kind a record can hold: digits, blanks, letters and OEM
// letters above 127 ("Ñ" is 0xA5 in code page 850).
std::string Registro(std::size_t longitud) {
  const std::string muestra =
      "PDFIVA300 03 1B12345678Z MU\xA5OZ \xA4"
      "0000012345-000000000725 XS";
  std::string texto;
  while (texto.size() < longitud) texto += muestra;
  return texto.substr(0, longitud);
}

// True when the bytes fit the first symbol of a sequence of two, with the
// settings the barcode step uses (error-correction level 1).
bool CabeEnLaPrimera(const std::string& bytes, int columnas) {
  zint_symbol* s = ZBarcode_Create();
  s->symbology = BARCODE_PDF417;
  s->input_mode = DATA_MODE;
  s->option_1 = 1;
  s->option_2 = columnas;
  s->structapp.index = 1;
  s->structapp.count = 2;
  const int resultado =
      ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  ZBarcode_Delete(s);
  return resultado < ZINT_ERROR;
}

int AnchoImagen(const std::string& png) {
  cairo_surface_t* imagen = cairo_image_surface_create_from_png(png.c_str());
  int ancho = cairo_image_surface_get_width(imagen);
  cairo_surface_destroy(imagen);
  return ancho;
}

class ConstructorPDF : public ::testing::Test {
 protected:
  // Makes the images of the bytes with the settings the barcode step uses.
  bool generar(const std::string& bytes, std::int16_t tamano = 32) {
    pdf.intOpcion(1);
    pdf.intTamano(tamano);
    pdf.strFichero(carpeta.write("REGISTRO.TXT", bytes));
    return pdf.booGenerar();
  }
  std::vector<std::string> imagenes() const {
    std::vector<std::string> nombres;
    for (std::int16_t n = 1; n <= pdf.intNumImagenes(); ++n) nombres.push_back(pdf.varImagen(n));
    return nombres;
  }

  quarnel::test::TempDir carpeta{quarnel::test::TempDir::Tmpdir::Set};
  quarnel::test::BoxRecorder cajas;
  clsPDF pdf;
};

TEST_F(ConstructorPDF, RegistroCortoEnUnaImagenQueSeLeeIgual) {
  const std::string bytes = Registro(300);
  ASSERT_TRUE(generar(bytes));
  ASSERT_EQ(pdf.intNumImagenes(), 1);
  quarnel::test::LecturaPDF417 lectura = quarnel::test::LeerPDF417(pdf.varImagen(1));
  ASSERT_TRUE(lectura.leida);
  EXPECT_EQ(lectura.bytes, bytes);
  EXPECT_EQ(lectura.total, -1);  // a single symbol is no sequence
  EXPECT_TRUE(cajas.shown().empty());
}

TEST_F(ConstructorPDF, RegistroLargoEnDosImagenesQueJuntasSeLeenIgual) {
  const std::string bytes = Registro(2000);
  ASSERT_TRUE(generar(bytes, 46));
  ASSERT_EQ(pdf.intNumImagenes(), 2);
  quarnel::test::LecturaPDF417 primera = quarnel::test::LeerPDF417(pdf.varImagen(1));
  quarnel::test::LecturaPDF417 segunda = quarnel::test::LeerPDF417(pdf.varImagen(2));
  ASSERT_TRUE(primera.leida);
  ASSERT_TRUE(segunda.leida);
  EXPECT_EQ(primera.indice, 0);
  EXPECT_EQ(segunda.indice, 1);
  EXPECT_EQ(primera.total, 2);
  EXPECT_EQ(primera.bytes + segunda.bytes, bytes);
}

// The first image holds as much of the record as one symbol can, for
// records cut at very different places one after another (the search for
// the cut starts from the previous one).
TEST_F(ConstructorPDF, LaPrimeraImagenLlevaTodoLoQueCabe) {
  std::string digitos;
  for (int i = 0; i < 4000; ++i) digitos += static_cast<char>('0' + (i * 7) % 10);
  std::string densos;
  for (int i = 0; i < 1900; ++i) densos += static_cast<char>(0x80 + (i * 37) % 128);
  struct Caso {
    std::string bytes;
    std::int16_t tamano;
  };
  const Caso casos[] = {{Registro(2728), 32}, {digitos, 30},        {Registro(2728), 32},
                        {densos, 30},         {Registro(2000), 46}, {Registro(2728), 20}};
  std::size_t corteAnterior = 0;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.bytes.size());
    ASSERT_TRUE(generar(caso.bytes, caso.tamano));
    ASSERT_EQ(pdf.intNumImagenes(), 2);
    const std::string primera = quarnel::test::LeerPDF417(pdf.varImagen(1)).bytes;
    const std::string segunda = quarnel::test::LeerPDF417(pdf.varImagen(2)).bytes;
    EXPECT_EQ(primera + segunda, caso.bytes);
    const int columnas = std::min<int>(caso.tamano, 30);
    EXPECT_TRUE(CabeEnLaPrimera(primera, columnas));
    EXPECT_FALSE(CabeEnLaPrimera(caso.bytes.substr(0, primera.size() + 1), columnas));
    EXPECT_NE(primera.size(), corteAnterior);
    corteAnterior = primera.size();
  }
}

TEST_F(ConstructorPDF, RegistroQueNoCabeEnDosImagenesDaFalsoSinNombres) {
  // Bytes above 127 that follow no pattern are the densest data there is.
  std::string bytes;
  for (int i = 0; i < 3000; ++i) bytes += static_cast<char>(0x80 + (i * 37) % 128);
  ASSERT_TRUE(generar(Registro(300)));  // names of an earlier record go too
  EXPECT_FALSE(generar(bytes));
  EXPECT_EQ(pdf.intNumImagenes(), 0);
  EXPECT_EQ(pdf.varImagen(1), "");
  ASSERT_EQ(cajas.titles().size(), 1u);
  EXPECT_EQ(cajas.titles()[0], "Generar Código de Barras");
  EXPECT_THAT(cajas.shown()[0], HasSubstr("no cabe en 2"));
}

TEST_F(ConstructorPDF, FicheroVacioOAusenteDaFalso) {
  EXPECT_FALSE(generar(""));
  pdf.strFichero(carpeta.file("NO_EXISTE.TXT"));
  EXPECT_FALSE(pdf.booGenerar());
  EXPECT_EQ(pdf.intNumImagenes(), 0);
  EXPECT_EQ(cajas.shown().size(), 2u);
}

TEST_F(ConstructorPDF, TamanoFijaLasColumnasHastaLasTreintaDelSimbolo) {
  const std::string bytes = Registro(400);
  ASSERT_TRUE(generar(bytes, 10));
  const int estrecha = AnchoImagen(pdf.varImagen(1));
  ASSERT_TRUE(generar(bytes, 30));
  const int ancha = AnchoImagen(pdf.varImagen(1));
  ASSERT_TRUE(generar(bytes, 46));
  EXPECT_LT(estrecha, ancha);
  EXPECT_EQ(AnchoImagen(pdf.varImagen(1)), ancha);
  EXPECT_EQ(quarnel::test::LeerImagenesPDF417(imagenes()), bytes);
}

TEST_F(ConstructorPDF, ImagenesEnUnaCarpetaDeLaEjecucionBajoLaCarpetaTemporal) {
  ASSERT_TRUE(generar(Registro(100)));
  const std::string primera = pdf.varImagen(1);
  ASSERT_TRUE(generar(Registro(120)));
  const std::string segunda = pdf.varImagen(1);
  EXPECT_THAT(primera, StartsWith(carpeta.path() + "/"));
  EXPECT_NE(primera, segunda);
  EXPECT_EQ(rt::ParentFolder(primera), rt::ParentFolder(segunda));
  {
    clsPDF otro;  // another builder of the run: the same folder
    otro.strFichero(carpeta.write("OTRO.TXT", "X"));
    ASSERT_TRUE(otro.booGenerar());
    EXPECT_EQ(rt::ParentFolder(otro.varImagen(1)), rt::ParentFolder(primera));
  }
  EXPECT_TRUE(rt::FileExists(primera));  // they outlive the builder
  EXPECT_TRUE(rt::FileExists(segunda));
}

TEST(ConstructorPDFRegistro, SeCreaPorSuIdentidad) {
  auto pdf = rt::CreateObjectAs<clsPDF>(ClassIds::kPDF);
  ASSERT_TRUE(pdf);
  EXPECT_EQ(pdf->intNumImagenes(), 0);
}

}  // namespace
