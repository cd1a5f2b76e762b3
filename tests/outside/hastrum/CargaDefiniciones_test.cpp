// Loading the object and property definitions: what a valid file may look
// like, and how a bad line is reported.
#include <gtest/gtest.h>

#include "runtime/Component.h"
#include "runtime/MessageBox.h"
#include "tests/outside/hastrum/StoreFixture.h"

namespace {

using hastrum_test::Almacen;
using hastrum_test::kObjetos;
using hastrum_test::kPropiedades;

// Every rejected load below is expected under this title, both for a bad line in a file and for an
// argument that is not the storage interface.
constexpr char kTitulo[] = "Cargar Gestor de Objetos";
constexpr char kLinea[] = "DECL|A|STR|||N|N|1001|11|10|Uno\n";

// One rejected load: the full text of both files and the message it must produce. Only one of the
// two files is at fault; the other has to be valid, or the box would name the wrong file.
struct BadFile {
  // Also used as the suffix of the generated test name, so it must be unique in the list and hold
  // only letters, digits and underscores.
  const char* caso;
  std::string objetos;
  std::string propiedades;
  bool enObjetos;  // the fault is in the object file (else the property file)
  int linea;
  const char* motivo;  // the text after "<file>, línea <n>: "
  // Names the case in test listings (instead of the bytes of the struct).
  friend void PrintTo(const BadFile& c, std::ostream* os) { *os << c.caso; }
};

// Adds no shared state: each case builds its own store in the test body, so no definitions carry
// over from one case to the next.
class LoadErrors : public testing::TestWithParam<BadFile> {};

TEST_P(LoadErrors, FailWithOneBoxNamingFileAndLine) {
  const BadFile& c = GetParam();
  Almacen almacen;
  // Must exist before the load, since it collects the boxes raised while it is alive.
  quarnel::test::BoxRecorder sink;

  EXPECT_FALSE(almacen.cargar(c.objetos, c.propiedades));

  const std::string fichero = c.enObjetos ? almacen.ficheroObjetos() : almacen.ficheroPropiedades();
  const std::string esperado = fichero + ", línea " + std::to_string(c.linea) + ": " + c.motivo;
  // A fatal check, because the lines below index the first box. It also proves that loading stops
  // at one report instead of giving one for each consequence.
  ASSERT_EQ(sink.boxes().size(), 1u);
  EXPECT_EQ(sink.boxes()[0].title, kTitulo);
  // rfind with position 0 can only match at the start, so this is a "starts with" test. It lets
  // motivo be shortened: "tipo desconocido 'cur'" passes although the full message goes on to list
  // the accepted types.
  EXPECT_EQ(sink.boxes()[0].text.rfind(esperado, 0), 0u) << sink.boxes()[0].text;
  EXPECT_EQ(almacen.gestor->strErrorCarga(), sink.boxes()[0].text);
  // Nothing of the rejected files is in use.
  EXPECT_FALSE(almacen.gestor->booNuevoObjeto("DECL", rt::Collection::create()));
}

// Defines DECL alone, so a property line for any other object, such as OTRO, is an unknown object.
const std::string kObj = "DECL|Declaración\n";

// Each case breaks one rule and keeps the rest of the line valid, so the expected reason is the
// one reached. Most later cases leave the box empty, which is allowed. "DECL|B|STR|||N|N" has six
// bars and therefore seven fields. "decl|a" clashes with DECL.A because names ignore case, and is
// reported in capitals. 4294967296 is 2^32, which cut to 32 bits would become 0, the value that
// stands for no box.
INSTANTIATE_TEST_SUITE_P(
    Hastrum, LoadErrors,
    testing::Values(
        BadFile{"too_few_fields", kObj, std::string(kLinea) + "DECL|B|STR|||N|N\n", false, 2,
                "faltan campos: se esperan al menos 11 separados por \"|\" y hay 7"},
        BadFile{"duplicate_code", kObj,
                std::string(kLinea) + "DECL|B|STR|||N|N|1002|12|10|Dos\nDECL|C|STR|||N|N|1003|11|10|Tres\n", false, 3,
                "el código 11 ya es de la propiedad DECL.A (línea 1)"},
        BadFile{"duplicate_box", kObj, "; comentario\n\n" + std::string(kLinea) + "DECL|B|STR|||N|N|1001|12|10|Dos\n",
                false, 4, "la casilla 1001 ya es de la propiedad DECL.A (línea 3)"},
        BadFile{"unknown_type", kObj, "DECL|A|TXT|||N|N|1001|11|10|Uno\n", false, 1,
                "tipo desconocido 'TXT' (se espera CUR, STR, LNG o BOO)"},
        BadFile{"lower_case_type", kObj, "DECL|A|cur|2||N|N|1001|11|10|Uno\n", false, 1, "tipo desconocido 'cur'"},
        BadFile{"unknown_object", kObj, std::string(kLinea) + "OTRO|A|STR|||N|N||12|10|Uno\n", false, 2,
                "el objeto 'OTRO' no está definido en OBJ_OBJ.TXT"},
        BadFile{"duplicate_property", kObj, std::string(kLinea) + "decl|a|STR|||N|N||12|10|Otra\n", false, 2,
                "la propiedad 'A' del objeto 'DECL' ya está definida en la línea 1"},
        BadFile{"duplicate_object", "DECL|Uno\n; otro\ndecl|Dos\n", kLinea, true, 3,
                "el objeto 'DECL' ya está definido en la línea 1"},
        BadFile{"object_line_too_long", "DECL|Uno|sobra\n", kLinea, true, 1, "sobran campos"},
        BadFile{"object_name_with_blank", "DEC 300|Uno\n", kLinea, true, 1, "nombre de objeto no válido 'DEC 300'"},
        BadFile{"property_name_accented", kObj, "DECL|AÑO|STR|||N|N||11|10|Año\n", false, 1,
                "nombre de propiedad no válido 'AÑO'"},
        BadFile{"decimals_out_of_range", kObj, "DECL|A|CUR|5||N|N||11|10|Uno\n", false, 1,
                "número de decimales no válido '5' (de 0 a 4)"},
        BadFile{"currency_without_decimals", kObj, "DECL|A|CUR|||N|N||11|10|Uno\n", false, 1,
                "número de decimales no válido ''"},
        BadFile{"decimals_on_text", kObj, "DECL|A|STR|2||N|N||11|10|Uno\n", false, 1,
                "los decimales sólo se admiten en propiedades CUR"},
        BadFile{"amount_format_on_integer", kObj, "DECL|A|LNG||IMPORTE|N|N||11|10|Uno\n", false, 1,
                "el formato IMPORTE sólo se admite en propiedades CUR"},
        BadFile{"bad_mandatory_flag", kObj, "DECL|A|STR|||SI|N||11|10|Uno\n", false, 1,
                "valor no válido 'SI' en OBLIGATORIO (se espera S o N)"},
        BadFile{"bad_sign_flag", kObj, "DECL|A|STR|||N|X||11|10|Uno\n", false, 1, "valor no válido 'X' en NEGATIVOS"},
        BadFile{"box_not_a_number", kObj, "DECL|A|STR|||N|N|10a|11|10|Uno\n", false, 1,
                "número de casilla no válido '10a'"},
        BadFile{"negative_box", kObj, "DECL|A|STR|||N|N|-5|11|10|Uno\n", false, 1, "número de casilla no válido '-5'"},
        BadFile{"box_beyond_32_bits", kObj, "DECL|A|STR|||N|N|4294967296|11|10|Uno\n", false, 1,
                "número de casilla no válido '4294967296'"},
        BadFile{"code_zero", kObj, "DECL|A|STR|||N|N||0|10|Uno\n", false, 1, "código no válido '0'"},
        BadFile{"code_missing", kObj, "DECL|A|STR|||N|N|||10|Uno\n", false, 1, "código no válido ''"},
        BadFile{"bad_length", kObj, "DECL|A|STR|||N|N||11|diez|Uno\n", false, 1, "longitud no válida 'diez'"},
        BadFile{"language_without_equals", kObj, "DECL|A|STR|||N|N||11|10|Uno|Bat\n", false, 1,
                "descripción por idioma no válida 'Bat'"},
        BadFile{"language_twice", kObj, "DECL|A|STR|||N|N||11|10|Uno|V=Bat|v=Bi\n", false, 1,
                "el idioma 'V' tiene dos descripciones"}),
    [](const testing::TestParamInfo<BadFile>& p) { return p.param.caso; });

// The store only hands out paths here; neither file has been written. The object file is the one
// reported, and the absent property file adds no second box.
TEST(HastrumLoad, MissingFileNamesIt) {
  Almacen almacen;
  quarnel::test::BoxRecorder sink;
  EXPECT_FALSE(almacen.cargarDe(almacen.ficheroObjetos(), almacen.ficheroPropiedades()));
  ASSERT_EQ(sink.boxes().size(), 1u);
  EXPECT_EQ(sink.boxes()[0].text.rfind(almacen.ficheroObjetos() + ": no existe el fichero", 0), 0u)
      << sink.boxes()[0].text;
}

// With the object file in place, the check gets as far as the property file.
TEST(HastrumLoad, MissingPropertyFileNamesIt) {
  Almacen almacen;
  rt::WriteAllBytes(almacen.ficheroObjetos(), kObjetos);
  quarnel::test::BoxRecorder sink;
  EXPECT_FALSE(almacen.cargarDe(almacen.ficheroObjetos(), almacen.ficheroPropiedades()));
  ASSERT_EQ(sink.boxes().size(), 1u);
  EXPECT_EQ(sink.boxes()[0].text.rfind(almacen.ficheroPropiedades() + ": no existe el fichero", 0), 0u);
}

// No single line is at fault when a file holds only comments and blanks, so this message names the
// file without a line number.
TEST(HastrumLoad, ObjectFileWithoutObjectsFails) {
  Almacen almacen;
  quarnel::test::BoxRecorder sink;
  EXPECT_FALSE(almacen.cargar("; nada\n\n", kPropiedades));
  ASSERT_EQ(sink.boxes().size(), 1u);
  EXPECT_EQ(sink.boxes()[0].text, almacen.ficheroObjetos() + ": no define ningún objeto.");
}

TEST(HastrumLoad, PathsNotGivenFail) {
  Almacen almacen;
  quarnel::test::BoxRecorder sink;
  EXPECT_FALSE(almacen.cargarDe("", ""));
  ASSERT_EQ(sink.boxes().size(), 1u);
  EXPECT_EQ(sink.boxes()[0].text, "No se ha indicado el fichero de objetos.");
}

// Both a live object of another class and a null reference must be refused with a box, without
// relying on the caller to check first.
TEST(HastrumLoad, SomethingElseThanTheStorageInterfaceFails) {
  clsGestorObjetos gestor;
  quarnel::test::BoxRecorder sink;
  rt::ObjectRef otra = rt::Collection::create();
  EXPECT_FALSE(gestor.booCargar(otra));
  rt::ObjectRef nula;
  EXPECT_FALSE(gestor.booCargar(nula));
  ASSERT_EQ(sink.boxes().size(), 2u);
  EXPECT_EQ(sink.boxes()[0].title, kTitulo);
  EXPECT_EQ(sink.boxes()[0].text, "No se ha recibido el interfaz de almacenamiento.");
}

TEST(HastrumLoad, AcceptsCommentsBlanksLineEndsAndAnyLetterCase) {
  Almacen almacen;
  quarnel::test::BoxRecorder sink;
  // Mixes the three line ends (CR LF, CR alone, LF), padding around fields, lower-case names and
  // flags, and a trailing 0x1A character. The TEXTO line still has eleven fields: decimals 0 is
  // accepted on a STR, where 2 is refused, and format, flags, box and description are empty.
  ASSERT_TRUE(almacen.cargar("; objetos\r\n\r\n  decl  |  Declaración  \r\n\x1A",
                             "   ; comentario con | barras\r\n"
                             " decl | importe | CUR | 2 | IMPORTE | s | n | 1001 | 11 | 18 | Importe total \r"
                             "DECL|TEXTO|STR|0|||||12|0|\n"));
  EXPECT_TRUE(sink.boxes().empty());
  EXPECT_EQ(almacen.gestor->strErrorCarga(), "");

  clsGestorObjetos& g = *almacen.gestor;
  EXPECT_EQ(g.strTipo("DECL", "IMPORTE"), "CUR");
  EXPECT_EQ(g.strDescripcion("DECL", "IMPORTE", "C"), "Importe total");
  EXPECT_EQ(g.lngPartida("Decl", "Importe"), 1001);
  // Empty flags and box mean "no" and "none".
  EXPECT_EQ(g.lngPartida("DECL", "TEXTO"), 0);
  EXPECT_FALSE(g.booAdmiteNegativos("DECL", "TEXTO"));
  auto propiedades = rt::Collection::create();
  g.ObtenerPropiedades("DECL", propiedades);
  // Names come back in capitals and in file order, and Item counts from 1, so IMPORTE from the
  // first property line is item 1.
  ASSERT_EQ(propiedades->Count(), 2);
  EXPECT_EQ(propiedades->Item(1).toString(), "IMPORTE");
}

TEST(HastrumLoad, FailedReloadKeepsTheDefinitionsInUse) {
  Almacen almacen;
  ASSERT_TRUE(almacen.cargar(kObjetos, kPropiedades));
  // Created after the first load, so the single box counted below belongs to the failed reload.
  quarnel::test::BoxRecorder sink;
  EXPECT_FALSE(almacen.cargar(kObjetos, "DECL|A|XXX|||N|N||1|1|A\n"));
  EXPECT_EQ(sink.boxes().size(), 1u);
  // IMPORTE comes from the first load. A reload that replaced definitions while still reading
  // would have lost it.
  EXPECT_EQ(almacen.gestor->strTipo("DECL", "IMPORTE"), "CUR");
  EXPECT_TRUE(almacen.cargar(kObjetos, kPropiedades));
  // A later successful load has to clear the error text left by the failed one.
  EXPECT_EQ(almacen.gestor->strErrorCarga(), "");
}

TEST(HastrumLoad, ClassesAreCreatedByIdentity) {
  auto almacen = rt::CreateObjectAs<clsInterfazAlmacenamiento>(ClassIds::kInterfazAlmacenamiento);
  auto gestor = rt::CreateObjectAs<clsGestorObjetos>(ClassIds::kGestorObjetos);
  ASSERT_TRUE(almacen && gestor);
  // Created by identity, they work together as created directly.
  Almacen ficheros;
  // This load is what puts the two files on disk; the objects created by identity then read them
  // through the same paths.
  ASSERT_TRUE(ficheros.cargar(kObjetos, kPropiedades));
  almacen->strFicheroObjetos(ficheros.ficheroObjetos());
  almacen->strFicheroPropiedades(ficheros.ficheroPropiedades());
  rt::ObjectRef referencia = almacen;
  EXPECT_TRUE(gestor->booCargar(referencia));
  // The load must leave the caller's reference pointing at the same storage object.
  EXPECT_EQ(referencia, almacen);
  EXPECT_EQ(gestor->strTipo("DECL", "MARCA"), "BOO");
}

}  // namespace
