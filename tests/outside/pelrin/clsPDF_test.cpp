// The barcode image builder: PDF417 images that a standard reader decodes
// back to the record's bytes exactly, one image or two, and an honest false
// (no names) when the record does not fit or there is nothing to encode.
#include "interfaces/clsPDF.h"

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zint.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/Component.h"
#include "runtime/ImageStore.h"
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

// A PDF417 symbol of the bytes as zint makes it at the error-correction
// level ISO/IEC 15438 recommends for its data (zint's own choice when no
// level is given), part `parte` of `partes` (0: no sequence).
struct SimboloISO {
  bool cabe = false;
  int nivel = -1;  // the level a reader finds in it
};

SimboloISO CodificarISO(const std::string& bytes, int columnas, int parte = 0, int partes = 0) {
  SimboloISO r;
  zint_symbol* s = ZBarcode_Create();
  s->symbology = BARCODE_PDF417;
  s->input_mode = DATA_MODE;
  s->option_1 = -1;
  s->option_2 = columnas;
  s->scale = 0.5f;
  if (partes > 1) {
    s->structapp.index = parte;
    s->structapp.count = partes;
  }
  r.cabe = ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size())) <
           ZINT_ERROR;
  if (r.cabe && ZBarcode_Buffer(s, 0) < ZINT_ERROR) {
    // Two pixels a module and a white margin, as a reader likes them.
    const int margen = 10, ancho = s->bitmap_width * 2 + 2 * margen, alto = s->bitmap_height * 2 + 2 * margen;
    std::vector<std::uint8_t> gris(static_cast<std::size_t>(ancho) * alto, 255);
    for (int y = 0; y < s->bitmap_height * 2; ++y)
      for (int x = 0; x < s->bitmap_width * 2; ++x) {
        const unsigned char* p = s->bitmap + 3 * ((y / 2) * s->bitmap_width + x / 2);
        if (p[0] == 0) gris[static_cast<std::size_t>(y + margen) * ancho + x + margen] = 0;
      }
    const ZXing::Result leido = ZXing::ReadBarcode(ZXing::ImageView(gris.data(), ancho, alto, ZXing::ImageFormat::Lum),
                                                   quarnel::test::PistasPDF417());
    if (leido.isValid()) r.nivel = std::stoi(leido.ecLevel());
  }
  ZBarcode_Delete(s);
  return r;
}

// True when the bytes fit symbol `parte` of a sequence of two at the
// recommended level.
bool CabeEnLaParte(const std::string& bytes, int columnas, int parte) {
  return CodificarISO(bytes, columnas, parte, 2).cabe;
}

// Reads a PNG file with libpng: `leer` gets the reader and its info with
// the header read. False when the file cannot be opened or libpng fails.
template <class F>
bool LeerPng(const std::string& png, F&& leer) {
  std::FILE* f = std::fopen(png.c_str(), "rb");
  if (f == nullptr) return false;
  png_structp lector = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(lector);
  bool leido = false;
  if (setjmp(png_jmpbuf(lector)) == 0) {
    png_init_io(lector, f);
    png_read_info(lector, info);
    leer(lector, info);
    leido = true;
  }
  png_destroy_read_struct(&lector, &info, nullptr);
  std::fclose(f);
  return leido;
}

// The facts of a PNG file's header: size, bits a pixel and colour type.
struct Cabecera {
  png_uint_32 ancho = 0, alto = 0;
  int bits = 0, color = -1;
};

Cabecera CabeceraPng(const std::string& png) {
  Cabecera c;
  LeerPng(png, [&](png_structp lector, png_infop info) {
    png_get_IHDR(lector, info, &c.ancho, &c.alto, &c.bits, &c.color, nullptr, nullptr, nullptr);
  });
  return c;
}

int AnchoImagen(const std::string& png) { return static_cast<int>(CabeceraPng(png).ancho); }

// The pixels of a grey PNG file of one bit a pixel, one byte each: '1' where
// black, '0' where white (as libzint's own bitmap has them); empty when the
// file cannot be read.
std::string PixelesPng(const std::string& png, int& ancho, int& alto) {
  std::string pixeles;
  const bool leido = LeerPng(png, [&](png_structp lector, png_infop info) {
    ancho = static_cast<int>(png_get_image_width(lector, info));
    alto = static_cast<int>(png_get_image_height(lector, info));
    png_set_packing(lector);  // one byte a pixel, 0 or 1
    png_read_update_info(lector, info);
    std::vector<unsigned char> fila(png_get_rowbytes(lector, info));
    for (int y = 0; y < alto; ++y) {
      png_read_row(lector, fila.data(), nullptr);
      for (int x = 0; x < ancho; ++x) pixeles += fila[static_cast<std::size_t>(x)] ? '0' : '1';
    }
    png_read_end(lector, nullptr);
  });
  if (!leido) pixeles.clear();
  return pixeles;
}

// The bitmap libzint itself draws for the bytes, as the barcode step sets
// the symbol (one pixel a module) at error-correction level `nivel`, part
// `parte` of `partes`.
std::string PixelesZint(const std::string& bytes, int nivel, int columnas, int parte, int partes, int& ancho,
                        int& alto) {
  zint_symbol* s = ZBarcode_Create();
  s->symbology = BARCODE_PDF417;
  s->input_mode = DATA_MODE;
  s->option_1 = nivel;
  s->option_2 = columnas;
  s->scale = 0.5f;
  if (partes > 1) {
    s->structapp.index = parte;
    s->structapp.count = partes;
  }
  s->output_options |= OUT_BUFFER_INTERMEDIATE;
  std::string pixeles;
  if (ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size())) <
          ZINT_ERROR &&
      ZBarcode_Buffer(s, 0) < ZINT_ERROR) {
    ancho = s->bitmap_width;
    alto = s->bitmap_height;
    pixeles.assign(reinterpret_cast<const char*>(s->bitmap), static_cast<std::size_t>(ancho) * alto);
  }
  ZBarcode_Delete(s);
  return pixeles;
}

// The level the barcode step's rule gives a symbol of the bytes: from the
// level asked for up, each time the level ISO/IEC 15438 recommends for the
// data codewords the symbol holds (all its codewords less its error
// correction), until the symbol is at the level recommended for it or a
// higher one. -1 when the bytes fit no symbol on the way.
int NivelDeLaRegla(const std::string& bytes, int pedido, int columnas, int parte, int partes) {
  for (int nivel = pedido;;) {
    zint_symbol* s = ZBarcode_Create();
    s->symbology = BARCODE_PDF417;
    s->input_mode = DATA_MODE;
    s->option_1 = nivel;
    s->option_2 = columnas;
    if (partes > 1) {
      s->structapp.index = parte;
      s->structapp.count = partes;
    }
    const bool cabe = ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(bytes.data()),
                                      static_cast<int>(bytes.size())) < ZINT_ERROR;
    const int datos = s->rows * ((s->width - 69) / 17) - (2 << nivel);
    ZBarcode_Delete(s);
    if (!cabe) return -1;
    const int recomendado = datos <= 40 ? 2 : datos <= 160 ? 3 : datos <= 320 ? 4 : 5;
    if (recomendado <= nivel) return nivel;
    nivel = recomendado;
  }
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

// Every symbol has at least the error-correction level that ISO/IEC 15438
// recommends for its data (the level zint picks by that table), and the
// level asked for when that one is higher. A pixel is a module: a symbol of
// c data columns is 69 + 17 c pixels wide and three pixels a row high.
TEST_F(ConstructorPDF, NivelDeCorreccionAlMenosElRecomendado) {
  struct Caso {
    std::size_t longitud;
    std::int16_t opcion, tamano;
  };
  // clang-format off
  const Caso casos[] = {
      {20, 1, 32},     // a few data codewords: level 2 at least
      {150, 1, 32},    // up to 160: level 3
      {500, 1, 32},    // up to 320: level 4
      {1500, 1, 32},   // more: level 5
      {2600, 1, 46},   // two symbols, each at its own level
      {150, 6, 32},    // a higher level asked for is kept
      {150, -1, 32},   // no level asked for
  };
  // clang-format on
  for (const Caso& caso : casos) {
    SCOPED_TRACE(::testing::Message() << caso.longitud << " bytes, level " << caso.opcion);
    const std::string bytes = Registro(caso.longitud);
    pdf.intOpcion(caso.opcion);
    pdf.intTamano(caso.tamano);
    pdf.strFichero(carpeta.write("REGISTRO.TXT", bytes));
    ASSERT_TRUE(pdf.booGenerar());
    const int columnas = std::min<int>(caso.tamano, 30);
    std::size_t hecho = 0;
    for (std::int16_t n = 1; n <= pdf.intNumImagenes(); ++n) {
      const std::string png = pdf.varImagen(n);
      const quarnel::test::LecturaPDF417 lectura = quarnel::test::LeerPDF417(png);
      ASSERT_TRUE(lectura.leida);
      const int partes = pdf.intNumImagenes();
      const SimboloISO iso = CodificarISO(lectura.bytes, columnas, partes > 1 ? n : 0, partes > 1 ? partes : 0);
      ASSERT_TRUE(iso.cabe);
      ASSERT_GE(iso.nivel, 2);
      EXPECT_GE(lectura.nivel, std::max<int>(iso.nivel, caso.opcion));
      const Cabecera c = CabeceraPng(png);
      EXPECT_EQ(c.ancho, static_cast<png_uint_32>(69 + 17 * columnas));
      EXPECT_EQ(c.alto % 3, 0u);
      hecho += lectura.bytes.size();
    }
    EXPECT_EQ(hecho, bytes.size());
  }
}

// Records of one shape after another, and others near the boundaries of
// the recommendation's table, in one image or two: every symbol is at the
// level the rule gives it, whichever records came before it (a symbol is
// first tried at the level of the last one of its shape).
TEST_F(ConstructorPDF, CadaSimboloAlNivelDeLaReglaVengaLoQueVenga) {
  const auto otraForma = [](std::string bytes) {
    for (char& c : bytes)
      if (c >= '0' && c <= '9') c = static_cast<char>('A' + (c - '0'));
    return bytes;
  };
  struct Caso {
    std::string bytes;
    std::int16_t opcion, tamano;
  };
  std::vector<Caso> casos;
  // Letters all of one case and the same letters in alternate cases have
  // one shape, and take very different counts of codewords (a shift before
  // every letter): the level of one is no hint for the other.
  for (const std::size_t longitud : {60, 120, 150, 250, 300, 420})
    for (const std::int16_t tamano : {32, 8}) {
      std::string mayusculas, alternas;
      for (std::size_t i = 0; i < longitud; ++i) {
        const char letra = static_cast<char>('A' + (i * 7) % 26);
        mayusculas += letra;
        alternas += i % 2 ? static_cast<char>(letra - 'A' + 'a') : letra;
      }
      for (const std::string& bytes : {mayusculas, alternas, mayusculas}) casos.push_back({bytes, 1, tamano});
    }
  for (const std::int16_t tamano : {32, 12, 5, 46})
    for (const std::size_t longitud : {20, 95, 100, 290, 300, 620, 700, 1500, 2032, 2600})
      for (const std::int16_t opcion : {1, 4}) {
        const std::string bytes = Registro(longitud);
        casos.push_back({bytes, opcion, tamano});
        casos.push_back({bytes, opcion, tamano});
        casos.push_back({otraForma(bytes), opcion, tamano});
        casos.push_back({bytes.substr(0, bytes.size() - 3), opcion, tamano});
      }
  for (const Caso& caso : casos) {
    SCOPED_TRACE(::testing::Message() << caso.bytes.size() << " bytes, level " << caso.opcion << ", size "
                                      << caso.tamano);
    pdf.intOpcion(caso.opcion);
    pdf.intTamano(caso.tamano);
    pdf.strFichero(carpeta.write("REGISTRO.TXT", caso.bytes));
    if (!pdf.booGenerar()) {
      // Too long for two symbols: so it is by the rule too, cut anywhere.
      EXPECT_EQ(NivelDeLaRegla(caso.bytes.substr(0, caso.bytes.size() / 2), caso.opcion, std::min<int>(caso.tamano, 30),
                               1, 2) == -1 ||
                    NivelDeLaRegla(caso.bytes.substr(caso.bytes.size() / 2), caso.opcion,
                                   std::min<int>(caso.tamano, 30), 2, 2) == -1,
                true);
      continue;
    }
    const int partes = pdf.intNumImagenes();
    for (int n = 1; n <= partes; ++n) {
      const quarnel::test::LecturaPDF417 lectura =
          quarnel::test::LeerPDF417(pdf.varImagen(static_cast<std::int16_t>(n)));
      ASSERT_TRUE(lectura.leida);
      EXPECT_EQ(lectura.nivel, NivelDeLaRegla(lectura.bytes, caso.opcion, std::min<int>(caso.tamano, 30),
                                              partes > 1 ? n : 0, partes > 1 ? partes : 0))
          << "image " << n << " of " << partes;
    }
  }
}

// A record cut in two is cut at the middle of its bytes when both halves
// fit a symbol, so that neither symbol is a sliver a reader may miss; when
// a half does not fit, the cut moves from the middle only as far as it
// must: one byte less would leave a part that does not fit. Records cut at
// very different places come one after another (the search for the longest
// first part starts from the previous one).
TEST_F(ConstructorPDF, ElCorteVaALaMitadOLoMasCercaQueCabe) {
  std::string digitos;
  for (int i = 0; i < 4000; ++i) digitos += static_cast<char>('0' + (i * 7) % 10);
  std::string densos;
  for (int i = 0; i < 1600; ++i) densos += static_cast<char>(0x80 + (i * 37) % 128);
  // Dense bytes, then digits: the first half is too long for a symbol.
  const std::string densosPrimero = densos.substr(0, 1200) + digitos.substr(0, 1200);
  // Digits, then dense bytes: the second half is.
  const std::string densosDespues = digitos.substr(0, 1200) + densos.substr(0, 1200);
  struct Caso {
    std::string bytes;
    std::int16_t tamano;
  };
  const Caso casos[] = {{Registro(2200), 32}, {digitos, 30},        {densosPrimero, 30}, {Registro(1800), 32},
                        {densosDespues, 30},  {Registro(1600), 46}, {densos, 30},        {Registro(2200), 20}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.bytes.size());
    ASSERT_TRUE(generar(caso.bytes, caso.tamano));
    ASSERT_EQ(pdf.intNumImagenes(), 2);
    const std::string primera = quarnel::test::LeerPDF417(pdf.varImagen(1)).bytes;
    const std::string segunda = quarnel::test::LeerPDF417(pdf.varImagen(2)).bytes;
    EXPECT_EQ(primera + segunda, caso.bytes);
    const int columnas = std::min<int>(caso.tamano, 30);
    const std::size_t mitad = caso.bytes.size() / 2;
    const auto caben = [&](std::size_t corte) {
      return CabeEnLaParte(caso.bytes.substr(0, corte), columnas, 1) &&
             CabeEnLaParte(caso.bytes.substr(corte), columnas, 2);
    };
    if (caben(mitad)) {
      EXPECT_EQ(primera.size(), mitad);
    } else {
      EXPECT_TRUE(caben(primera.size()));
      EXPECT_FALSE(caben(primera.size() < mitad ? primera.size() + 1 : primera.size() - 1));
    }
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

// Every image has the pixels libzint's own bitmap has for the same symbol,
// whatever the record's length, make-up and number of columns, in one image
// or two.
TEST_F(ConstructorPDF, LasImagenesSonElMapaDeLibzint) {
  std::string densos;
  for (int i = 0; i < 1500; ++i) densos += static_cast<char>(0x80 + (i * 37) % 128);
  struct Caso {
    std::string bytes;
    std::int16_t tamano;
  };
  // clang-format off
  const Caso casos[] = {
      {"X", 32}, {Registro(7), 1}, {Registro(300), 10}, {Registro(901), 30}, {densos, 17},
      {Registro(2200), 32}, {Registro(2000), 46}, {std::string(1200, '7'), 3},
  };
  // clang-format on
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::to_string(caso.bytes.size()) + " bytes, " + std::to_string(caso.tamano) + " columns");
    ASSERT_TRUE(generar(caso.bytes, caso.tamano));
    const int partes = pdf.intNumImagenes();
    std::size_t hecho = 0;
    for (int parte = 1; parte <= partes; ++parte) {
      const std::string png = pdf.varImagen(static_cast<std::int16_t>(parte));
      const quarnel::test::LecturaPDF417 lectura = quarnel::test::LeerPDF417(png);
      const std::string& trozo = lectura.bytes;
      ASSERT_EQ(trozo, caso.bytes.substr(hecho, trozo.size()));
      hecho += trozo.size();
      int ancho = 0, alto = 0, anchoZint = 0, altoZint = 0;
      const std::string pixeles = PixelesPng(png, ancho, alto);
      const std::string esperados =
          PixelesZint(trozo, lectura.nivel, std::min<int>(caso.tamano, 30), parte, partes, anchoZint, altoZint);
      ASSERT_FALSE(esperados.empty());
      ASSERT_EQ(ancho, anchoZint);
      ASSERT_EQ(alto, altoZint);
      EXPECT_TRUE(pixeles == esperados) << "image " << parte << " differs from libzint's bitmap";
    }
    EXPECT_EQ(hecho, caso.bytes.size());
  }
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

// The images are grey PNG files of one bit a pixel; while the builder
// lives, each is also in the image store under its file name, as large as
// the file, for the print processor. The builder's next record and its
// release take them out again (the files stay).
TEST_F(ConstructorPDF, ImagenesDeUnBitYEnMemoriaMientrasViveElConstructor) {
  ASSERT_TRUE(generar(Registro(2000), 46));
  const std::vector<std::string> primeras = imagenes();
  ASSERT_EQ(primeras.size(), 2u);
  for (const std::string& png : primeras) {
    SCOPED_TRACE(png);
    const Cabecera c = CabeceraPng(png);
    EXPECT_EQ(c.bits, 1);
    EXPECT_EQ(c.color, PNG_COLOR_TYPE_GRAY);
    const auto guardada = rt::FindImage(png);
    ASSERT_NE(guardada, nullptr);
    EXPECT_EQ(static_cast<png_uint_32>(guardada->width), c.ancho);
    EXPECT_EQ(static_cast<png_uint_32>(guardada->height), c.alto);
  }
  ASSERT_TRUE(generar(Registro(100)));
  for (const std::string& png : primeras) EXPECT_EQ(rt::FindImage(png), nullptr);
  const std::string ultima = pdf.varImagen(1);
  EXPECT_NE(rt::FindImage(ultima), nullptr);
  {
    clsPDF otro;
    otro.strFichero(carpeta.write("OTRO.TXT", "X"));
    ASSERT_TRUE(otro.booGenerar());
    const std::string suya = otro.varImagen(1);
    EXPECT_NE(rt::FindImage(suya), nullptr);
    ASSERT_TRUE(otro.booGenerar());
  }
  EXPECT_NE(rt::FindImage(ultima), nullptr);  // the other builder's release leaves these
  EXPECT_TRUE(rt::FileExists(primeras[0]));
}

// The run's folder and its images go when the process ends (here: exit, as
// the program's end and its end after a fault both do), not before; a
// process started from the run leaves them to it.
TEST(ConstructorPDFFinDeLaEjecucion, LaCarpetaDeImagenesSeVaConElProceso) {
  quarnel::test::TempDir tmp{quarnel::test::TempDir::Tmpdir::Set};
  const std::string registro = tmp.write("REGISTRO.TXT", Registro(300));
  const pid_t hijo = ::fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    clsPDF pdf;
    pdf.strFichero(registro);
    if (!pdf.booGenerar()) ::_exit(10);
    const std::string imagen = pdf.varImagen(1);
    const pid_t nieto = ::fork();
    if (nieto == 0) std::exit(0);  // runs the exit handlers of a copy of the run
    int estado = 0;
    ::waitpid(nieto, &estado, 0);
    if (!rt::FileExists(imagen)) ::_exit(11);
    std::exit(0);
  }
  int estado = 0;
  ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
  ASSERT_TRUE(WIFEXITED(estado));
  ASSERT_EQ(WEXITSTATUS(estado), 0);
  std::vector<std::string> quedan;
  for (const auto& e : std::filesystem::directory_iterator(tmp.path()))
    if (e.path().filename() != "REGISTRO.TXT") quedan.push_back(e.path().string());
  EXPECT_TRUE(quedan.empty()) << quedan.front();
}

TEST(ConstructorPDFRegistro, SeCreaPorSuIdentidad) {
  auto pdf = rt::CreateObjectAs<clsPDF>(ClassIds::kPDF);
  ASSERT_TRUE(pdf);
  EXPECT_EQ(pdf->intNumImagenes(), 0);
}

}  // namespace
