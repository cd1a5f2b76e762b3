// Work on single lines of the data file with the installed layout: field
// values, the layout check, the object entries of R records and the fields
// of P and F records.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "interfaces/clsProcesadorFicheros.h"
#include "runtime/Collection.h"
#include "runtime/Fault.h"
#include "runtime/MessageBox.h"
#include "tests/outside/dunmere/Ayudas.h"

namespace {

using dunmere_test::Textos;

// A text filled with blanks to a field's width.
std::string Ancho(const std::string& texto, std::size_t ancho) {
  // The sizes are compared before they are subtracted, since an unsigned difference would wrap
  // round for a long text. A text wider than the field comes back uncut.
  return texto + std::string(ancho > texto.size() ? ancho - texto.size() : 0, ' ');
}

// Sound lines of every kind, each exactly as long as its record.
const std::string kR01 = "R0130020031T NNN";
const std::string kR04 = Ancho("R042003-1T-000123", 23);
// The accented letters are single Windows-1252 bytes, so the byte count that Ancho fills to is
// also the character count; in UTF-8 each would take two bytes and the field would come out short
// in characters. The widths 3 + 9 + 60 + 10 + 40 give 122.
const std::string kR05 = "R05B95123451" + Ancho("TALLERES ALDAIA, S.L.", 60) + Ancho("316.2", 10) +
                         Ancho("FABRICACI\xD3N DE ESTRUCTURAS MET\xC1LICAS", 40);
const std::string kP00 = "P00IM0012000000000012345";
// Class E, series A padded to eight, then two numbers of nine digits each, 1 and 150.
const std::string kF01 = "F01EA       000000001000000150";

// The helpers campo and faltas carry most tests: the first reads one field by name and keeps the
// error text, the second returns the texts of the layout check.
class ProcesadorLineas : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(procesador_.booCargarFormato(dunmere_test::RutaFormatoEntrada())) << procesador_.strUltimoError();
  }

  std::string campo(const std::string& linea, const std::string& nombre) {
    // Starts with a text of its own, so a successful call that left the error alone would show up
    // where a test expects the empty text.
    std::string error = "sin tocar";
    std::string valor = procesador_.strExtraerValorCampo(linea, nombre, "", 0, error);
    ultimoError_ = error;
    return valor;
  }

  std::vector<std::string> faltas(const std::string& linea, bool* resultado = nullptr) {
    auto coleccion = rt::Collection::create();
    bool ok = procesador_.booComprobarFormato(linea, coleccion);
    if (resultado != nullptr) *resultado = ok;
    std::vector<std::string> textos = Textos(*coleccion);
    // Holds for every line passed through here: the check returns true exactly when it has added
    // no fault text.
    EXPECT_EQ(ok, textos.empty()) << linea;
    return textos;
  }

  quarnel::test::BoxRecorder cajas_;
  clsProcesadorFicheros procesador_;
  std::string ultimoError_;
};

// --- Record type and model ---------------------------------------------------

struct TipoYModelo {
  std::string linea;
  std::string tipo;
  std::string modelo;
};

TEST_F(ProcesadorLineas, RecordTypeAndModelOfAnyLineWithoutAFault) {
  // The record type is read from the first three characters even when no record has that name,
  // with trailing blanks dropped, so R0 gives R0 and three blanks give the empty text. The garbage
  // line is built with an explicit length because it holds a zero byte, at which a plain C string
  // would end.
  const std::vector<TipoYModelo> casos = {
      {kR01, "R01", "300"},
      {"R01391", "R01", "391"},         // short R01 line: the model is there
      {"R0130", "R01", "30"},           // model cut by the end of the line
      {"R01", "R01", ""},               // nothing after the record type
      {"R0", "R0", ""},                 // shorter than the record type
      {"", "", ""},                     // empty line
      {"   ", "", ""},                  // blanks only
      {"r0130020031T NNN", "r01", ""},  // no such record: letter case counts
      {kP00, "P00", ""},                // a record without a model field
      {kF01, "F01", ""},
      {std::string("\x01\xFF\x00zz", 5), std::string("\x01\xFF\x00", 3), ""},  // garbage
  };
  for (const TipoYModelo& caso : casos) {
    EXPECT_EQ(campo(caso.linea, "TIPO_REG"), caso.tipo) << caso.linea;
    // Checked before the next call, which overwrites ultimoError_; MODELO does leave an error text
    // for a record without that field.
    EXPECT_EQ(ultimoError_, "") << caso.linea;
    EXPECT_EQ(campo(caso.linea, "MODELO"), caso.modelo) << caso.linea;
  }
  EXPECT_TRUE(cajas_.boxes().empty());
}

TEST_F(ProcesadorLineas, ModelOfALineWithoutSuchFieldSaysWhy) {
  EXPECT_EQ(campo(kP00, "MODELO"), "");
  EXPECT_EQ(ultimoError_, "El registro P00 no tiene el campo MODELO");
  EXPECT_EQ(campo("XYZ123", "MODELO"), "");
  EXPECT_EQ(ultimoError_, "Tipo de registro desconocido 'XYZ'");
  // A successful extraction empties the error text it was given.
  EXPECT_EQ(campo(kR01, "MODELO"), "300");
  EXPECT_EQ(ultimoError_, "");
}

TEST_F(ProcesadorLineas, FieldValuesLoseOnlyTheirTrailingFill) {
  EXPECT_EQ(campo(kR04, "REFERENCIA"), "2003-1T-000123");
  EXPECT_EQ(campo(kR01, "PERIODO"), "1T");
  EXPECT_EQ(campo(kR05, "ACT_DES"), "FABRICACI\xD3N DE ESTRUCTURAS MET\xC1LICAS");
  // Leading blanks are the host's and stay.
  EXPECT_EQ(campo(Ancho("R04  REF 7", 23), "REFERENCIA"), "  REF 7");
  // A blank field is the empty text.
  EXPECT_EQ(campo(Ancho("R04", 23), "REFERENCIA"), "");
  // Field names do not depend on letter case.
  EXPECT_EQ(campo(kR01, "ejercicio"), "2003");
}

TEST_F(ProcesadorLineas, FieldByNumberOrForANamedRecord) {
  std::string error;
  // With an empty name the number picks the field, counted from 1: in a P00 record field 2 is
  // PARTIDA, and 5 is past the last of four.
  EXPECT_EQ(procesador_.strExtraerValorCampo(kP00, "", "", 2, error), "0012");
  EXPECT_EQ(procesador_.strExtraerValorCampo(kP00, "", "", 5, error), "");
  EXPECT_EQ(error, "El registro P00 no tiene el campo número 5");
  // The record named by the caller wins over the line's own record type.
  EXPECT_EQ(procesador_.strExtraerValorCampo("XXX2003", "MODELO", "R01", 0, error), "200");
  // MODELO of R01 lies in positions 4 to 6, so XXX2003 gives 200 above, and the error text of the
  // failed call before it is emptied.
  EXPECT_EQ(error, "");
  EXPECT_EQ(procesador_.strExtraerValorCampo(kR01, "MODELO", "R99", 0, error), "");
  EXPECT_EQ(error, "Tipo de registro desconocido 'R99'");
}

// --- Layout check --------------------------------------------------------------

TEST_F(ProcesadorLineas, SoundLinesGiveNoFault) {
  // clang-format off
  const std::vector<std::string> lineas = {
      kR01, kR04, kR05, kP00, kF01,
      "P00IM0030-00000000012334",            // a negative amount
      "R0130020034T    ",                    // blank flags
      "R10 s",                               // flags in any letter case
      "F01R" + Ancho("", 8) + "000000001000000001",  // a series without a name
      "R03" + Ancho("", 20),                 // no bank account: blank numbers
  };
  // clang-format on
  for (const std::string& linea : lineas) {
    bool ok = false;
    EXPECT_EQ(faltas(linea, &ok), std::vector<std::string>{}) << linea;
    EXPECT_TRUE(ok) << linea;
  }
}

// One broken line and the full fault texts expected for it, in order. The name in caso becomes
// part of the test name, so it has to be unique among the cases and made of letters and digits
// only.
struct LineaRota {
  const char* caso;
  std::string linea;
  std::vector<std::string> faltas;
};

// Inherits the fixture for its loaded layout and the parameter interface for the case; SetUp runs
// again for each case.
class ComprobarLineaRota : public ProcesadorLineas, public ::testing::WithParamInterface<LineaRota> {};

TEST_P(ComprobarLineaRota, OneFaultTextPerBrokenFieldInFieldOrder) {
  const LineaRota& caso = GetParam();
  EXPECT_EQ(faltas(caso.linea), caso.faltas);
  EXPECT_TRUE(cajas_.boxes().empty());
}

// An unknown record type gives one fault and no field is looked at. In a line that is too long the
// length fault comes first and the fields are still checked. A line that is too short gets no
// length fault but one for each field it does not hold completely: with 8 characters, EJERCICIO at
// 7 to 10 counts as missing although two of its digits are there. The control characters of Basura
// are shown as question marks.
INSTANTIATE_TEST_SUITE_P(
    Casos, ComprobarLineaRota,
    ::testing::Values(
        LineaRota{"TipoDesconocido", "R99123", {"Tipo de registro desconocido 'R99'"}},
        LineaRota{"LineaVacia", "", {"Tipo de registro desconocido ''"}},
        LineaRota{"Basura", std::string("\x01\x02\x03garbage", 10), {"Tipo de registro desconocido '\?\?\?'"}},
        LineaRota{"NoNumerico",
                  "R013002OO31T NNN",
                  {"Registro R01, campo EJERCICIO (posición 7, longitud 4): valor no numérico "
                   "'2OO3' (solo cifras, completado con ceros)"}},
        LineaRota{"DosCamposEnOrden",
                  "R01300 2031T QNN",
                  {"Registro R01, campo EJERCICIO (posición 7, longitud 4): valor no numérico "
                   "' 203' (solo cifras, completado con ceros)",
                   "Registro R01, campo COMPLEM (posición 14, longitud 1): indicador no válido "
                   "'Q' (se admite S, X, N o blanco)"}},
        LineaRota{"Corta",
                  "R0130020",
                  {"Registro R01, campo EJERCICIO (posición 7, longitud 4): falta en la línea, "
                   "que tiene 8 caracteres",
                   "Registro R01, campo PERIODO (posición 11, longitud 3): falta en la línea, "
                   "que tiene 8 caracteres",
                   "Registro R01, campo COMPLEM (posición 14, longitud 1): falta en la línea, "
                   "que tiene 8 caracteres",
                   "Registro R01, campo SOL_APLAZ (posición 15, longitud 1): falta en la línea, "
                   "que tiene 8 caracteres",
                   "Registro R01, campo REC_DEUDA (posición 16, longitud 1): falta en la línea, "
                   "que tiene 8 caracteres"}},
        LineaRota{"Larga", "R0130020031T NNNX", {"Registro R01: la línea tiene 17 caracteres y el registro 16"}},
        LineaRota{"LargaYRota",
                  "R01300200X1T NNN  ",
                  {"Registro R01: la línea tiene 18 caracteres y el registro 16",
                   "Registro R01, campo EJERCICIO (posición 7, longitud 4): valor no numérico "
                   "'200X' (solo cifras, completado con ceros)"}},
        LineaRota{"CaracterDeControl",
                  Ancho("R04REF\t1", 23),
                  {"Registro R04, campo REFERENCIA (posición 4, longitud 20): contiene "
                   "caracteres de control"}},
        LineaRota{"CodigoDeCasillaNoAdmitido",
                  "P00XX0012000000000012345",
                  {"Registro P00, campo CODIGO (posición 1, longitud 5): valor 'P00XX' no "
                   "admitido (se admite P00IM)"}},
        LineaRota{"CasillaEnBlanco",
                  "P00IM    000000000012345",
                  {"Registro P00, campo PARTIDA (posición 6, longitud 4): falta el valor"}},
        LineaRota{"ImporteMalFormado",
                  "P00IM001200000000-0123 5",
                  {"Registro P00, campo IMPORTE (posición 10, longitud 13): importe no válido "
                   "'00000000-0123' (cifras completadas con ceros, con un '-' delante si es "
                   "negativo)",
                   "Registro P00, campo DECIMALES (posición 23, longitud 2): valor no numérico "
                   "' 5' (solo cifras, completado con ceros)"}},
        LineaRota{"ClaseDeSerie",
                  "F01XA       000000001000000150",
                  {"Registro F01, campo CLASE (posición 4, longitud 1): valor 'X' no admitido "
                   "(se admite E, R)"}},
        LineaRota{"SerieSinNumeros",
                  "F01E" + Ancho("A", 8) + Ancho("", 9) + "000000150",
                  {"Registro F01, campo INICIO (posición 13, longitud 9): falta el valor"}}),
    [](const ::testing::TestParamInfo<LineaRota>& p) { return std::string(p.param.caso); });

TEST_F(ProcesadorLineas, FaultsAreAppendedAfterWhatTheCollectionHolds) {
  auto coleccion = rt::Collection::create();
  coleccion->Add(rt::Variant("anterior"));
  // A caller can therefore gather the faults of several lines in one collection.
  EXPECT_FALSE(procesador_.booComprobarFormato("R99", coleccion));
  EXPECT_EQ(Textos(*coleccion), (std::vector<std::string>{"anterior", "Tipo de registro desconocido 'R99'"}));
}

// --- Object entries of R records ---------------------------------------------

struct Entrada {
  std::string objeto;
  std::string propiedad;
  std::string valor;
  // EXPECT_EQ on two vectors of Entrada needs this comparison, which goes member by member.
  bool operator==(const Entrada&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Entrada; it makes a failed comparison readable.
void PrintTo(const Entrada& e, std::ostream* os) { *os << e.objeto << "." << e.propiedad << "='" << e.valor << "'"; }

std::vector<Entrada> Entradas(const rt::Collection& coleccion) {
  std::vector<Entrada> entradas;
  for (const rt::Variant& v : coleccion) {
    rt::CollectionRef e = v.toCollection();
    // An entry holds exactly OBJETO, PROPIEDAD and VALOR; a fourth value would be lost in the
    // conversion without this count.
    EXPECT_EQ(e->Count(), 3);
    entradas.push_back(
        Entrada{e->Item("OBJETO").toString(), e->Item("PROPIEDAD").toString(), e->Item("VALOR").toString()});
  }
  return entradas;
}

TEST_F(ProcesadorLineas, RRecordsGiveTheirObjectEntriesInLayoutOrder) {
  auto coleccion = rt::Collection::create();
  EXPECT_TRUE(procesador_.booObtenerValoresRegistro(kR01, coleccion));
  // The line splits into R01, 300, 2003, 1T with a blank, and three flags of one character. The
  // record type is a field but fills no property, so it gives no entry.
  EXPECT_EQ(Entradas(*coleccion), (std::vector<Entrada>{
                                      {"DECLARACION", "MODELO", "300"},
                                      {"DECLARACION", "EJERCICIO", "2003"},
                                      {"DECLARACION", "PERIODO", "1T"},
                                      {"DECLARACION", "COMPLEM", "N"},
                                      {"DECLARACION", "SOL_APLAZ", "N"},
                                      {"DECLARACION", "REC_DEUDA", "N"},
                                  }));

  coleccion = rt::Collection::create();
  EXPECT_TRUE(procesador_.booObtenerValoresRegistro(kR04, coleccion));
  EXPECT_EQ(Entradas(*coleccion), (std::vector<Entrada>{{"DECLARACION", "REF_DECL", "2003-1T-000123"}}));

  coleccion = rt::Collection::create();
  EXPECT_TRUE(procesador_.booObtenerValoresRegistro(kR05, coleccion));
  EXPECT_EQ(Entradas(*coleccion), (std::vector<Entrada>{
                                      {"DECLARANTE", "NIF", "B95123451"},
                                      {"DECLARANTE", "NOMBRE", "TALLERES ALDAIA, S.L."},
                                      {"DECLARANTE", "ACT_EPI", "316.2"},
                                      {"DECLARANTE", "ACT_DES", "FABRICACI\xD3N DE ESTRUCTURAS MET\xC1LICAS"},
                                  }));
}

TEST_F(ProcesadorLineas, ShortRRecordGivesEmptyValuesForWhatIsMissing) {
  auto coleccion = rt::Collection::create();
  EXPECT_TRUE(procesador_.booObtenerValoresRegistro("R01300", coleccion));
  std::vector<Entrada> entradas = Entradas(*coleccion);
  // Fatal, because the lines below index into the vector. The six entries come even though the
  // line holds only the first field after the type.
  ASSERT_EQ(entradas.size(), 6u);
  EXPECT_EQ(entradas[0].valor, "300");
  for (std::size_t i = 1; i < entradas.size(); ++i) EXPECT_EQ(entradas[i].valor, "");
}

TEST_F(ProcesadorLineas, UnknownRecordGivesNothing) {
  auto coleccion = rt::Collection::create();
  EXPECT_FALSE(procesador_.booObtenerValoresRegistro("R99xxxx", coleccion));
  EXPECT_FALSE(procesador_.booDescomponerRegistro("", coleccion));
  // Neither refused call may leave anything behind; the empty line counts as an unknown record
  // too.
  EXPECT_EQ(coleccion->Count(), 0);
}

// --- Fields of P and F records -------------------------------------------------

TEST_F(ProcesadorLineas, PAndFRecordsGiveTheirFieldsInLayoutOrder) {
  auto caja = rt::Collection::create();
  EXPECT_TRUE(procesador_.booDescomponerRegistro(kP00, caja));
  // The first field of a P00 record is five wide and includes the IM, so the type does not come as
  // a field of its own. Amount and decimals stay two fields that the caller has to join.
  EXPECT_EQ(Textos(*caja), (std::vector<std::string>{"P00IM", "0012", "0000000000123", "45"}));
  EXPECT_EQ(caja->Item("PARTIDA").toString(), "0012");

  auto serie = rt::Collection::create();
  EXPECT_TRUE(procesador_.booDescomponerRegistro(kF01, serie));
  EXPECT_EQ(Textos(*serie), (std::vector<std::string>{"F01", "E", "A", "000000001", "000000150"}));
  // Positions count from 1, and the type takes the first, so CLASE is the key at 2.
  EXPECT_EQ(serie->KeyAt(2), "CLASE");
}

TEST_F(ProcesadorLineas, ReusedCollectionTakesTheFieldsWithoutFaulting) {
  auto coleccion = rt::Collection::create();
  EXPECT_TRUE(procesador_.booDescomponerRegistro(kP00, coleccion));
  EXPECT_TRUE(procesador_.booDescomponerRegistro("P00IM0007000000000000001", coleccion));
  // Four fields from each record. Position 6 is the second field of the second record, 0007, while
  // the key PARTIDA still leads to 0012 of the first. In a reused collection the later fields have
  // to be read by position.
  EXPECT_EQ(coleccion->Count(), 8);
  EXPECT_EQ(coleccion->Item(6).toString(), "0007");
  EXPECT_EQ(coleccion->Item("PARTIDA").toString(), "0012");
}

TEST_F(ProcesadorLineas, MissingCollectionIsFault424) {
  // A default-made reference points to no collection.
  rt::CollectionRef ninguna;
  try {
    procesador_.booComprobarFormato(kR01, ninguna);
    FAIL() << "no fault";
  } catch (const rt::Fault& f) {
    EXPECT_EQ(f.number(), 424);
  }
  EXPECT_THROW(procesador_.booObtenerValoresRegistro(kR01, ninguna), rt::Fault);
  EXPECT_THROW(procesador_.booDescomponerRegistro(kP00, ninguna), rt::Fault);
}

// A plain TEST, as the fixture would load the layout. Without one even TIPO_REG fails, although a
// loaded processor returns it for an unknown record as well, and the layout check adds a single
// fault.
TEST(ProcesadorSinFormato, AnUnloadedProcessorKnowsNoRecord) {
  quarnel::test::BoxRecorder cajas;
  clsProcesadorFicheros procesador;
  std::string error;
  EXPECT_EQ(procesador.strExtraerValorCampo("R0130020031T NNN", "TIPO_REG", "", 0, error), "");
  EXPECT_NE(error, "");
  auto coleccion = rt::Collection::create();
  EXPECT_FALSE(procesador.booComprobarFormato("R0130020031T NNN", coleccion));
  EXPECT_EQ(coleccion->Count(), 1);
  EXPECT_TRUE(cajas.boxes().empty());
}

}  // namespace
