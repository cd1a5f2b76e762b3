// Building a record from a layout and file-form values: every field filled
// by its kind to its exact width, and a fault naming the layout file, the
// record and the field for every value that cannot be put in its field, so
// that a cut or empty record never leaves the processor.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "interfaces/clsProcesadorFicheros.h"
#include "runtime/Collection.h"
#include "runtime/Fault.h"
#include "runtime/Variant.h"
#include "tests/support/TestSupport.h"

namespace {

using quarnel::test::TempDir;
using ::testing::HasSubstr;

// A record of 40 characters: a fixed text, a gap, one field of every kind.
const char* const kFormato =
    "REG|PRUEBA|40|Registro de prueba\r\n"
    "CAM|ID|1|3|A|S|ABC|||Texto fijo\r\n"
    "CAM|NIF|5|9|A|S||DECLARANTE|NIF|NIF\r\n"
    "CAM|ANO|14|4|N|N||DECLARACION|EJERCICIO|Ejercicio\r\n"
    "CAM|IMPORTE|18|8|S|N||TABLA_PARTIDAS|K_5|Casilla 5\r\n"
    "CAM|MARCA|26|1|B|N||DECLARACION|COMPLEM|Complementaria\r\n"
    "CAM|TIPO|27|1|A|N|D,R,F|OTROS|PDF_TIPO_ENTRADA|Tipo de entrada\r\n"
    "CAM|RELLENO|28|13|A|N||||Blancos\r\n";

// Fixture with a loaded layout and a value collection that fits it. Values lie in mac under
// OBJECT.PROPERTY, and box amounts in the nested collection TABLA_PARTIDAS, one row for each key
// such as K_5.
class GenerarRegistro : public ::testing::Test {
 protected:
  // Tests call this again to put the defaults back between cases, so it has to work on a
  // collection that is already filled. It restores the five values below but leaves any other key
  // a test has added.
  void SetUp() override {
    ruta = carpeta.write("F_PRUEBA.TXT", kFormato);
    ASSERT_TRUE(procesador.booCargarFormato(ruta));
    poner("DECLARANTE.NIF", "12345678Z");
    poner("DECLARACION.EJERCICIO", "2003");
    poner("DECLARACION.COMPLEM", "X");
    poner("OTROS.PDF_TIPO_ENTRADA", "D");
    partida("K_5", "-7.25");
  }
  void poner(const std::string& clave, const std::string& valor) {
    if (mac->Exists(clave)) {
      mac->Set(clave, rt::Variant(valor));
    } else {
      mac->Add(rt::Variant(valor), clave);
    }
  }
  void partida(const std::string& clave, const std::string& valor) {
    // The table is made on first use. Rows are then changed through the handle that Item gives,
    // which shares the table held in mac.
    if (!mac->Exists("TABLA_PARTIDAS")) mac->Add(rt::Variant(rt::Collection::create()), "TABLA_PARTIDAS");
    auto tabla = mac->Item("TABLA_PARTIDAS").toCollection();
    if (tabla->Exists(clave)) tabla->Remove(clave);
    auto fila = rt::Collection::create();
    fila->Add(rt::Variant(clave.substr(2)), "PARTIDA");
    fila->Add(rt::Variant(valor), "VALOR");
    tabla->Add(rt::Variant(fila), clave);
  }
  // The fault's text of a generation that must fail ("" when it does not).
  std::string fallo() {
    auto f = quarnel::test::thrownFault([&] { procesador.strGenerarRegistro("PRUEBA", mac); });
    // No fault gives the empty text, in which the callers' searches for a message part fail, so a
    // generation that wrongly succeeds is reported.
    if (!f) return std::string();
    EXPECT_EQ(f->number(), rt::kInvalidCall);
    return f->description();
  }

  TempDir carpeta;
  std::string ruta;
  quarnel::test::BoxRecorder cajas;
  clsProcesadorFicheros procesador;
  rt::CollectionRef mac = rt::Collection::create();
};

TEST_F(GenerarRegistro, CadaCampoSeRellenaSegunSuClase) {
  const std::string registro = procesador.strGenerarRegistro("PRUEBA", mac);
  // Read by position: ABC in 1 to 3, the gap at 4, the NIF in 5 to 13, 2003 in 14 to 17, -7.25 as
  // -0000725 in 18 to 25, X at 26, D at 27 and 13 blanks up to 40.
  EXPECT_EQ(registro, "ABC 12345678Z2003-0000725XD             ");
  EXPECT_EQ(registro.size(), 40u);
  EXPECT_TRUE(cajas.shown().empty());
}

TEST_F(GenerarRegistro, ValoresVaciosDanCerosOBlancos) {
  poner("DECLARACION.EJERCICIO", "");
  partida("K_5", "");
  poner("DECLARACION.COMPLEM", "");
  poner("DECLARANTE.NIF", "1 ");  // trailing blanks are the fill anyway
  // The empty year gives four zeros and the empty amount eight, hence twelve in a row; the empty
  // flag gives a blank, and the NIF is filled with blanks to nine characters.
  EXPECT_EQ(procesador.strGenerarRegistro("PRUEBA", mac), "ABC 1        000000000000 D             ");
}

TEST_F(GenerarRegistro, ImportesPositivosYConDecimalesSinPunto) {
  struct Caso {
    const char* valor;
    const char* campo;
  };
  // The amount is written in hundredths with leading zeros, and a minus sign takes the first of
  // the eight places. Seven digits are left for a negative amount, so -99999.99 fills the field
  // exactly.
  for (const Caso& c : {Caso{"12.50", "00001250"}, Caso{"99999.99", "09999999"}, Caso{"-0.01", "-0000001"},
                        Caso{"0.00", "00000000"}, Caso{"-99999.99", "-9999999"}}) {
    partida("K_5", c.valor);
    EXPECT_EQ(procesador.strGenerarRegistro("PRUEBA", mac).substr(17, 8), c.campo) << c.valor;
  }
}

TEST_F(GenerarRegistro, UnValorQueNoCabeNombraFicheroRegistroYCampo) {
  struct Caso {
    const char* clave;
    const char* valor;
    const char* campo;
    const char* motivo;
  };
  // The two amounts overflow after scaling: -9999999.99 needs nine digits where the sign leaves
  // seven, and 100000000 needs eleven for eight places. The last case is a value of blanks, which
  // counts as empty and is refused because the layout marks NIF with S, obligatory.
  const Caso casos[] = {
      {"DECLARANTE.NIF", "123456789ZZ", "campo NIF (posición 5, longitud 9)", "no cabe"},
      {"DECLARACION.EJERCICIO", "20031", "campo ANO", "más cifras"},
      {"DECLARACION.EJERCICIO", "-2003", "campo ANO", "no admite signo"},
      {"DECLARACION.EJERCICIO", "20A3", "campo ANO", "no es un número"},
      {"K_5", "-9999999.99", "campo IMPORTE", "más cifras"},
      {"K_5", "100000000", "campo IMPORTE", "más cifras"},
      {"DECLARACION.COMPLEM", "Q", "campo MARCA", "no es un indicador"},
      {"OTROS.PDF_TIPO_ENTRADA", "Z", "campo TIPO", "no es uno de los admitidos"},
      {"DECLARANTE.NIF", "   ", "campo NIF", "obligatorio"},
  };
  for (const Caso& c : casos) {
    // Undoes the change of the case before; otherwise its bad value would still be in mac and
    // could be the one named in the fault.
    SetUp();
    if (std::string(c.clave).rfind("K_", 0) == 0) {
      partida(c.clave, c.valor);
    } else {
      poner(c.clave, c.valor);
    }
    const std::string texto = fallo();
    EXPECT_THAT(texto, HasSubstr("'" + ruta + "'")) << c.valor;
    EXPECT_THAT(texto, HasSubstr("registro PRUEBA")) << c.valor;
    EXPECT_THAT(texto, HasSubstr(c.campo)) << c.valor;
    EXPECT_THAT(texto, HasSubstr(c.motivo)) << c.valor;
  }
}

TEST_F(GenerarRegistro, UnValorQueFaltaEsUnFallo) {
  // Keeps one DECLARANTE value in mac once the NIF is gone. A missing property is a fault only
  // while its object has some other value; an object with none gives empty fields, as the next
  // test shows.
  poner("DECLARANTE.NOMBRE", "X");
  mac->Remove("DECLARANTE.NIF");
  EXPECT_THAT(fallo(), HasSubstr("no hay valor DECLARANTE.NIF"));
  SetUp();
  mac->Item("TABLA_PARTIDAS").toCollection()->Remove("K_5");
  EXPECT_THAT(fallo(), HasSubstr("no hay valor TABLA_PARTIDAS(K_5)"));
}

TEST_F(GenerarRegistro, UnObjetoQueLaDeclaracionNoTieneDaCamposVacios) {
  mac->Remove("DECLARACION.EJERCICIO");  // no DECLARACION value at all
  mac->Remove("DECLARACION.COMPLEM");
  EXPECT_EQ(procesador.strGenerarRegistro("PRUEBA", mac), "ABC 12345678Z0000-0000725 D             ");
}

TEST_F(GenerarRegistro, RegistroDesconocidoOColeccionAusente) {
  auto f = quarnel::test::thrownFault([&] { procesador.strGenerarRegistro("OTRO", mac); });
  ASSERT_TRUE(f);
  EXPECT_THAT(f->description(), HasSubstr("no define el registro OTRO"));
  EXPECT_EQ(quarnel::test::faultOf([&] { procesador.strGenerarRegistro("PRUEBA", nullptr); }), 424);
}

// The installed barcode layouts load, and a broken barcode layout is refused
// with the file and the line named.
TEST(FormatosPDF, LosInstaladosCargan) {
  quarnel::test::BoxRecorder cajas;
  for (const char* fichero : {"F_PDF.TXT", "F_PDF_S.TXT"}) {
    clsProcesadorFicheros procesador;
    EXPECT_TRUE(procesador.booCargarFormato(quarnel::test::prnPath(fichero))) << fichero;
  }
  EXPECT_TRUE(cajas.shown().empty());
}

TEST(FormatosPDF, LineaMalFormadaORegistroRepetidoNombranFicheroYLinea) {
  TempDir carpeta;
  quarnel::test::BoxRecorder cajas;
  const std::string malFormado = carpeta.write("F_PDF.TXT",
                                               "REG|PDFIVA|10|Registro\r\n"
                                               "CAM|A|1|5|A|N||OTROS|PDF_CAJA|A\r\n"
                                               "CAM|B|6|X|A|N||OTROS|PDF_CAJA|B\r\n");
  const std::string repetido = carpeta.write("F_PDF_S.TXT",
                                             "REG|PDFIVA|5|Registro\r\n"
                                             "CAM|A|1|5|A|N||OTROS|PDF_CAJA|A\r\n"
                                             "REG|PDFIVA|5|Otra vez\r\n"
                                             "CAM|A|1|5|A|N||OTROS|PDF_CAJA|A\r\n");
  clsProcesadorFicheros procesador;
  EXPECT_FALSE(procesador.booCargarFormato(malFormado));
  EXPECT_THAT(procesador.strUltimoError(), HasSubstr(malFormado));
  EXPECT_THAT(procesador.strUltimoError(), HasSubstr("línea 3"));
  // The same processor loads again and its error text now tells of this file, so the text of the
  // first refusal has to be checked before.
  EXPECT_FALSE(procesador.booCargarFormato(repetido));
  EXPECT_THAT(procesador.strUltimoError(), HasSubstr(repetido));
  EXPECT_THAT(procesador.strUltimoError(), HasSubstr("línea 3"));
  EXPECT_THAT(procesador.strUltimoError(), HasSubstr("PDFIVA ya está definido"));
  EXPECT_EQ(cajas.shown().size(), 2u);
  // Nothing was loaded: there is no record to build.
  EXPECT_NE(quarnel::test::faultOf([&] { procesador.strGenerarRegistro("PDFIVA", rt::Collection::create()); }), 0);
}

}  // namespace
