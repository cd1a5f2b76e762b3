// Loading a layout file: a sound file is taken whole, a broken one is refused
// with one box naming the file and the line at fault, and the layouts in
// force before stay in force.
#include <gtest/gtest.h>

#include <string>

#include "interfaces/clsProcesadorFicheros.h"
#include "runtime/Component.h"
#include "runtime/MessageBox.h"
#include "tests/outside/dunmere/Ayudas.h"

namespace {

using dunmere_test::TempDir;

// A small layout: a two-character key and one record of ten characters.
const char* const kFormatoBase =
    "; prueba\r\n"
    "CLAVE|TIPO|1|2\r\n"
    "REG|AA|10|Registro de prueba\r\n"
    "CAM|TIPO|1|2|A|S|AA|||Tipo\r\n"
    "CAM|NUM|3|4|N|N||OBJ|PROP|Número\r\n";

// The recorder is set up before the load, so that a box shown during it is captured and can be
// counted.
TEST(CargarFormato, SoundFileLoadsWithoutABox) {
  TempDir carpeta;
  std::string ruta = carpeta.write("F.TXT", kFormatoBase);
  quarnel::test::BoxRecorder cajas;
  clsProcesadorFicheros procesador;
  ASSERT_TRUE(procesador.booCargarFormato(ruta));
  EXPECT_TRUE(cajas.boxes().empty());
  EXPECT_EQ(procesador.strFichero(), ruta);
  EXPECT_EQ(procesador.strUltimoError(), "");
  std::string error;
  // The key in positions 1 and 2, "AA", selects the record. NUM starts at position 3 and is 4
  // long, which gives "0042" with its leading zeros kept. The line has 6 characters although the
  // record declares 10, and that is no obstacle to reading NUM.
  EXPECT_EQ(procesador.strExtraerValorCampo("AA0042", "NUM", "", 0, error), "0042");
  EXPECT_EQ(error, "");
}

// Loads the layout that is installed for real use, so a mistake made while editing that file shows
// up here.
TEST(CargarFormato, InstalledDataFileLayoutLoads) {
  quarnel::test::BoxRecorder cajas;
  clsProcesadorFicheros procesador;
  EXPECT_TRUE(procesador.booCargarFormato(dunmere_test::RutaFormatoEntrada()));
  EXPECT_TRUE(cajas.boxes().empty());
}

// One broken layout and what its message must say. Lines count from 1, and blank and comment lines
// count too.
struct FormatoRoto {
  // Also becomes the last part of the test's name, so it must be unique and made of letters,
  // digits or underscores.
  const char* caso;
  const char* contenido;
  int linea;              // 0: the fault names no line
  const char* fragmento;  // part of the fault text
  // Names the case in test listings (instead of the bytes of the struct).
  friend void PrintTo(const FormatoRoto& f, std::ostream* os) { *os << f.caso; }
};

class CargarFormatoRoto : public ::testing::TestWithParam<FormatoRoto> {};

// Each layout is loaded into a new object, so there is no earlier layout to fall back on and
// strFichero() has to stay empty.
TEST_P(CargarFormatoRoto, FailsWithOneBoxNamingFileAndLine) {
  const FormatoRoto& caso = GetParam();
  TempDir carpeta;
  std::string ruta = carpeta.write("F_ROTO.TXT", caso.contenido);
  quarnel::test::BoxRecorder cajas;
  clsProcesadorFicheros procesador;
  EXPECT_FALSE(procesador.booCargarFormato(ruta));
  // An ASSERT, because the next line takes the first box and an empty list would make that access
  // invalid.
  ASSERT_EQ(cajas.boxes().size(), 1u);
  const rt::MessageBoxRequest& caja = cajas.boxes()[0];
  EXPECT_EQ(caja.title, "Cargar Formato");
  EXPECT_EQ(caja.icon, rt::MsgIcon::Exclamation);
  EXPECT_NE(caja.text.find(ruta), std::string::npos) << caja.text;
  if (caso.linea > 0) {
    EXPECT_NE(caja.text.find("línea " + std::to_string(caso.linea) + ":"), std::string::npos) << caja.text;
  } else {
    EXPECT_EQ(caja.text.find("línea "), std::string::npos) << caja.text;
  }
  EXPECT_NE(caja.text.find(caso.fragmento), std::string::npos) << caja.text;
  EXPECT_EQ(procesador.strUltimoError(), caja.text);
  EXPECT_EQ(procesador.strFichero(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CargarFormatoRoto,
    ::testing::Values(
        FormatoRoto{"LineaDesconocida", "CLAVE|TIPO|1|2\nREGISTRO|AA|10|x\n", 2,
                    "tipo de línea desconocido 'REGISTRO'"},
        FormatoRoto{"CampoSinRegistro", "CLAVE|TIPO|1|2\nCAM|TIPO|1|2|A|S|AA|||Tipo\n", 2, "falta la línea REG"},
        FormatoRoto{"FaltanColumnas", "REG|AA|10|x\nCAM|TIPO|1|2|A|S|AA||Tipo\n", 2,
                    "tiene 9 columnas y debe tener 10"},
        FormatoRoto{"PosicionNoNumerica", "REG|AA|10|x\nCAM|TIPO|uno|2|A|S||||Tipo\n", 2, "la posición 'uno'"},
        FormatoRoto{"LongitudCero", "REG|AA|10|x\nCAM|TIPO|1|0|A|S||||Tipo\n", 2, "la longitud '0'"},
        FormatoRoto{"ClaseDesconocida", "REG|AA|10|x\nCAM|TIPO|1|2|X|S||||Tipo\n", 2, "la clase 'X' del campo TIPO"},
        FormatoRoto{"MarcaObligatorio", "REG|AA|10|x\nCAM|TIPO|1|2|A|Q||||Tipo\n", 2, "la marca de obligatorio 'Q'"},
        FormatoRoto{"CampoFueraDelRegistro", "REG|AA|10|x\nCAM|TIPO|1|2|A|S||||T\nCAM|N|9|4|N|N||||N\n", 3,
                    "acaba en la posición 12"},
        FormatoRoto{"CamposSolapados", "REG|AA|10|x\nCAM|TIPO|1|4|A|S||||T\nCAM|N|3|4|N|N||||N\n", 3,
                    "se solapa con el campo TIPO"},
        FormatoRoto{"CampoRepetido", "REG|AA|10|x\nCAM|TIPO|1|2|A|S||||T\nCAM|tipo|3|2|A|N||||T\n", 3,
                    "el campo tipo ya está definido"},
        FormatoRoto{"ObjetoSinPropiedad", "REG|AA|10|x\nCAM|TIPO|1|2|A|S||OBJ||T\n", 2, "objeto y propiedad"},
        FormatoRoto{"ValorAdmitidoLargo", "REG|AA|10|x\nCAM|TIPO|1|2|A|S|AAA|||T\n", 2, "el valor admitido 'AAA'"},
        FormatoRoto{"RegistroRepetido", "REG|AA|10|x\nCAM|TIPO|1|2|A|S||||T\nREG|AA|10|y\nCAM|TIPO|1|2|A|S||||T\n", 3,
                    "el registro AA ya está definido"},
        FormatoRoto{"RegistroSinCampos", "REG|AA|10|x\nCAM|T|1|2|A|S||||T\n\nREG|BB|10|y\n; fin\n", 4,
                    "el registro BB no tiene campos"},
        FormatoRoto{"NombreDistintoDeLaClave", "CLAVE|TIPO|1|2\nREG|AAA|10|x\n", 2, "debe tener 2 caracteres"},
        FormatoRoto{"ClaveDespuesDeRegistro", "REG|AA|10|x\nCAM|T|1|2|A|S||||T\nCLAVE|TIPO|1|2\n", 3,
                    "CLAVE debe ir antes"},
        FormatoRoto{"ClaveRepetida", "CLAVE|TIPO|1|2\nCLAVE|TIPO|1|2\n", 2, "ya está definido"},
        FormatoRoto{"SinRegistros", "; solo comentarios\n\n", 0, "no define ningún registro"},
        FormatoRoto{"FicheroVacio", "", 0, "no define ningún registro"}),
    [](const ::testing::TestParamInfo<FormatoRoto>& p) { return std::string(p.param.caso); });

// The path lies in the test's own folder but is never written, so the load must fail for want of
// the file and not because of its contents.
TEST(CargarFormato, MissingFileFailsNamingTheFile) {
  TempDir carpeta;
  std::string ruta = carpeta.file("NO_EXISTE.TXT");
  quarnel::test::BoxRecorder cajas;
  clsProcesadorFicheros procesador;
  EXPECT_FALSE(procesador.booCargarFormato(ruta));
  ASSERT_EQ(cajas.boxes().size(), 1u);
  EXPECT_NE(cajas.boxes()[0].text.find(ruta + ": no existe el fichero"), std::string::npos) << cajas.boxes()[0].text;
}

TEST(CargarFormato, FailedLoadKeepsTheLayoutInForce) {
  TempDir carpeta;
  std::string buena = carpeta.write("BUENO.TXT", kFormatoBase);
  // A second layout whose first record is sound and whose second is broken:
  // nothing of it may take effect.
  std::string mala = carpeta.write("MALO.TXT",
                                   "CLAVE|TIPO|1|2\nREG|BB|4|x\nCAM|TIPO|1|2|A|S||||T\nCAM|Y|3|2|A|N||||Y\n"
                                   "REG|CC|4|y\nCAM|X|9|1|A||||||\n");
  quarnel::test::BoxRecorder cajas;
  clsProcesadorFicheros procesador;
  ASSERT_TRUE(procesador.booCargarFormato(buena));
  // The failed load must change nothing that can be seen from outside: strFichero() still names
  // the good file, and its records can still be read.
  EXPECT_FALSE(procesador.booCargarFormato(mala));
  EXPECT_EQ(procesador.strFichero(), buena);
  std::string error;
  EXPECT_EQ(procesador.strExtraerValorCampo("AA0042", "NUM", "", 0, error), "0042");
  // Had the sound record BB of the broken file been kept, Y at position 3 with length 2 would give
  // "00". An empty value together with an error text shows that the record is unknown.
  EXPECT_EQ(procesador.strExtraerValorCampo("BB00", "Y", "", 0, error), "");
  EXPECT_NE(error, "");
  // A later sound load replaces the layout and clears the last fault.
  ASSERT_TRUE(procesador.booCargarFormato(buena));
  EXPECT_EQ(procesador.strUltimoError(), "");
}

// Spaces and tabs around a column are not part of its value, an indented semicolon still begins a
// comment, and a line holding only a tab counts as blank.
TEST(CargarFormato, ColumnsAndCommentsToleratePaddingAndTabs) {
  TempDir carpeta;
  std::string ruta = carpeta.write("F.TXT",
                                   "   ; comentario con sangría\n"
                                   "CLAVE | TIPO | 1 | 2\n"
                                   "\t\n"
                                   "REG|AA|10|Registro\n"
                                   "CAM |\tTIPO | 1 | 2 | A | S | AA | | | Tipo \n");
  quarnel::test::BoxRecorder cajas;
  clsProcesadorFicheros procesador;
  ASSERT_TRUE(procesador.booCargarFormato(ruta)) << procesador.strUltimoError();
  std::string error;
  // Asking for "TIPO" without padding finds the field only if its name was trimmed when the layout
  // was loaded.
  EXPECT_EQ(procesador.strExtraerValorCampo("AA", "TIPO", "", 0, error), "AA");
}

TEST(CargarFormato, ClassIsCreatedByItsIdentity) {
  rt::ObjectRef objeto = rt::CreateObject(ClassIds::kProcesadorFicheros);
  // The cast gives null both when no object was created and when it is of another class, so one
  // check covers the two.
  EXPECT_NE(std::dynamic_pointer_cast<clsProcesadorFicheros>(objeto), nullptr);
}

}  // namespace
