// Value collections: creation, reading and writing in each type, the
// definitions' flags and the faults of a wrong call.
#include <cstdint>

#include <gtest/gtest.h>

#include "tests/outside/hastrum/StoreFixture.h"

namespace {

using hastrum_test::Almacen;
using hastrum_test::faultOf;
using hastrum_test::kObjetos;
using hastrum_test::kPropiedades;

// Exercises the object manager on the values of DECL and OTRO, by storing a value, reading it back
// and comparing, and by calling with names or collections it must refuse. The fixture loads the
// definitions and builds new collections before each test, so a test starts from initial values
// whatever ran before it. Two tables drive the parameterised cases, one on conversion between
// types and one on mandatory properties. The remaining tests put questions to the definitions
// alone, without a value collection.
rt::Currency cur(const char* texto) { return rt::Currency::parse(texto); }

class HastrumValues : public hastrum_test::ConObjetosDePrueba {
 protected:
  // The variable is taken by value and handed over as the destination, so its type on entry
  // selects the type of the result. The default, an empty Variant, receives the value in the
  // property's own type. The boolean result is dropped, so a test sees only the returned value or
  // a fault.
  rt::Variant leer(const char* propiedad, rt::Variant variable = rt::Variant()) {
    g().booObtenerValor("DECL", propiedad, variable, decl);
    return variable;
  }
};

// SetUp has already passed decl through booNuevoObjeto, so these reads see it before any
// assignment.
TEST_F(HastrumValues, NewObjectHoldsTheInitialValueOfEachType) {
  EXPECT_EQ(leer("IMPORTE"), rt::Variant(rt::Currency()));
  EXPECT_EQ(leer("TEXTO"), rt::Variant(std::string()));
  EXPECT_EQ(leer("NUMERO"), rt::Variant(std::int32_t{0}));
  EXPECT_EQ(leer("MARCA"), rt::Variant(false));
}

TEST_F(HastrumValues, NewObjectEmptiesTheCollectionFirst) {
  asignar("TEXTO", "algo");
  // The same collection goes in a second time, now holding a value. If booNuevoObjeto kept old
  // items, "algo" would still be read below.
  ASSERT_TRUE(g().booNuevoObjeto("DECL", decl));
  EXPECT_EQ(leer("TEXTO"), rt::Variant(std::string()));
}

TEST_F(HastrumValues, UnknownObjectIsRefusedWithoutFault) {
  auto valores = rt::Collection::create();
  // An item put in beforehand makes both kinds of damage visible: a collection emptied by the
  // refused call would count 0, and one filled by it more than 1.
  valores->Add("x", "ANTES");
  EXPECT_FALSE(g().booNuevoObjeto("NADA", valores));
  EXPECT_EQ(valores->Count(), 1);
}

// One write followed by one read. The type of variable decides the type of leido: NUMERO given 9
// reads as the amount 9 into a Currency, and as a 16-bit 9 into a 16-bit integer.
struct RoundTrip {
  const char* propiedad;
  rt::Variant asignado;
  rt::Variant variable;  // the caller's variable before the read
  rt::Variant leido;
};

// Each parameter runs on a fixture of its own, so no stored value carries over from one row to the
// next.
class HastrumRoundTrip : public HastrumValues, public testing::WithParamInterface<RoundTrip> {};

TEST_P(HastrumRoundTrip, ValueComesBackInTheVariablesType) {
  const RoundTrip& c = GetParam();
  asignar(c.propiedad, c.asignado);
  EXPECT_EQ(leer(c.propiedad, c.variable), c.leido);
}

// Literals such as "\xD1" "and" are split because a hex escape takes in every hex digit that
// follows, and the "a" would become part of it. The lowest 32-bit integer is written as
// -2147483647 - 1 since 2147483648 does not fit an int. Halves turned into integers land on the
// even number below: 2.5 gives 2 and 12.5 gives 12.
INSTANTIATE_TEST_SUITE_P(
    Hastrum, HastrumRoundTrip,
    // clang-format off
    testing::Values(
        // Each type into an untyped variable: the value exactly as given.
        RoundTrip{"IMPORTE", cur("-1234.5678"), {}, cur("-1234.5678")},
        RoundTrip{"TEXTO", "  \xD1" "and\xFA  ", {}, "  \xD1" "and\xFA  "},
        RoundTrip{"NUMERO", std::int32_t{-2147483647 - 1}, {}, std::int32_t{-2147483647 - 1}},
        RoundTrip{"MARCA", true, {}, true},
        // Each type into a variable of its own type.
        RoundTrip{"IMPORTE", cur("0.0001"), rt::Currency(), cur("0.0001")},
        RoundTrip{"TEXTO", "05", std::string(), "05"},
        RoundTrip{"NUMERO", std::int32_t{7}, std::int32_t{0}, std::int32_t{7}},
        RoundTrip{"MARCA", false, true, false},
        // The store keeps its own type whatever the caller gives.
        RoundTrip{"IMPORTE", "12.5", {}, cur("12.5")},
        RoundTrip{"IMPORTE", std::int32_t{3}, {}, cur("3")},
        RoundTrip{"NUMERO", cur("2.5"), {}, std::int32_t{2}},
        RoundTrip{"NUMERO", "42", {}, std::int32_t{42}},
        RoundTrip{"TEXTO", cur("3.25"), {}, "3.25"},
        RoundTrip{"MARCA", "True", {}, true},
        // ...and the caller's variable gets its own type back.
        RoundTrip{"IMPORTE", cur("12.5"), std::string(), "12.5"},
        RoundTrip{"IMPORTE", cur("12.5"), std::int32_t{0}, std::int32_t{12}},
        RoundTrip{"NUMERO", std::int32_t{9}, rt::Currency(), cur("9")},
        RoundTrip{"NUMERO", std::int32_t{9}, std::int16_t{0}, std::int16_t{9}},
        RoundTrip{"MARCA", true, std::string(), "True"},
        // An empty text clears a value of any type.
        RoundTrip{"IMPORTE", "", {}, rt::Currency()},
        RoundTrip{"NUMERO", "", {}, std::int32_t{0}},
        RoundTrip{"MARCA", rt::Variant(), {}, false}));
// clang-format on

TEST_F(HastrumValues, EmptyTextClearsAValueSetBefore) {
  // A non-zero amount goes in first. A new collection already reads as zero, which would hide an
  // assignment that did nothing.
  asignar("IMPORTE", cur("5"));
  asignar("IMPORTE", "");
  EXPECT_EQ(leer("IMPORTE"), rt::Variant(rt::Currency()));
}

TEST_F(HastrumValues, NamesAreFoundInAnyLetterCase) {
  // Object and property are both misspelt in case, and differently in the write and the read, so
  // neither call can succeed by matching the other's spelling.
  g().booAsignarValor("decl", "texto", "abc", decl);
  rt::Variant v;
  g().booObtenerValor("Decl", "Texto", v, decl);
  EXPECT_EQ(v, rt::Variant("abc"));
}

TEST_F(HastrumValues, SameNameInTwoObjectsHoldsTwoValues) {
  g().booAsignarValor("DECL", "TEXTO", "uno", decl);
  g().booAsignarValor("OTRO", "TEXTO", "dos", otro);
  rt::Variant v;
  g().booObtenerValor("OTRO", "TEXTO", v, otro);
  EXPECT_EQ(v, rt::Variant("dos"));
  // DECL is read last, after OTRO's write, so a value shared between the two objects would show
  // here as "dos".
  EXPECT_EQ(leer("TEXTO"), rt::Variant("uno"));
}

// The fault number tells the kinds of error apart: an unknown name or another object's collection
// is an invalid call, a null collection is a missing object, and a value that cannot be converted
// is a type mismatch or an overflow.
TEST_F(HastrumValues, WrongCallsRaiseFaultsThatNameTheCulprit) {
  rt::Variant v;
  rt::Fault f = faultOf([&] { g().booObtenerValor("DECL", "NADA", v, decl); });
  EXPECT_EQ(f.number(), rt::kInvalidCall);
  EXPECT_EQ(f.description(), "La propiedad 'NADA' del objeto 'DECL' no está definida.");

  f = faultOf([&] { g().booAsignarValor("NADA", "TEXTO", "x", decl); });
  EXPECT_EQ(f.number(), rt::kInvalidCall);
  EXPECT_EQ(f.description(), "El objeto 'NADA' no está definido.");

  // OTRO also has a TEXTO: the collection must still be DECL's own.
  f = faultOf([&] { g().booAsignarValor("DECL", "TEXTO", "x", otro); });
  EXPECT_EQ(f.number(), rt::kInvalidCall);
  EXPECT_EQ(f.description(), "La colección de valores no es la del objeto 'DECL'.");
  // A collection that never went through booNuevoObjeto belongs to no object, and is refused just
  // as another object's is.
  f = faultOf([&] { g().booObtenerValor("OTRO", "TEXTO", v, rt::Collection::create()); });
  EXPECT_EQ(f.number(), rt::kInvalidCall);

  f = faultOf([&] { g().booObtenerValor("DECL", "TEXTO", v, nullptr); });
  EXPECT_EQ(f.number(), rt::kObjectRequired);
  f = faultOf([&] { g().booNuevoObjeto("DECL", nullptr); });
  EXPECT_EQ(f.number(), rt::kObjectRequired);

  // Values that cannot take the property's type leave the old value.
  asignar("IMPORTE", cur("1"));
  EXPECT_EQ(faultOf([&] { asignar("IMPORTE", "abc"); }).number(), rt::kTypeMismatch);
  // 3000000000 is beyond 2147483647, the largest value a 32-bit integer holds, so the fault is an
  // overflow and not a type mismatch.
  EXPECT_EQ(faultOf([&] { asignar("NUMERO", cur("3000000000")); }).number(), rt::kOverflow);
  EXPECT_EQ(faultOf([&] { asignar("TEXTO", rt::Variant(rt::ObjectRef(otro))); }).number(), rt::kTypeMismatch);
  // The 1 stored before the failed "abc" must survive, so conversion has to succeed before the
  // stored value is replaced.
  EXPECT_EQ(leer("IMPORTE"), rt::Variant(cur("1")));

  // The caller's variable can also be what does not fit: it holds an object, and an amount cannot
  // be turned into one.
  rt::Variant objeto{rt::ObjectRef(otro)};
  EXPECT_EQ(faultOf([&] { g().booObtenerValor("DECL", "IMPORTE", objeto, decl); }).number(), rt::kTypeMismatch);

  // The unary plus turns each lambda into a plain function pointer. Without it the three would
  // have different types and the braced list could not be looped over.
  for (auto pregunta : {+[](clsGestorObjetos& s) { s.strTipo("DECL", "NADA"); },
                        +[](clsGestorObjetos& s) { s.lngCodigo("NADA", "TEXTO"); },
                        +[](clsGestorObjetos& s) { s.ObtenerPropiedades("NADA", rt::Collection::create()); }}) {
    EXPECT_EQ(faultOf([&] { pregunta(g()); }).number(), rt::kInvalidCall);
  }
}

// Fields left blank in the definitions read back as zero or empty text: TEXTO has no decimals,
// TASA no format and NUMERO no box.
TEST_F(HastrumValues, DefinitionsAreReadBack) {
  EXPECT_EQ(g().strTipo("DECL", "IMPORTE"), "CUR");
  EXPECT_EQ(g().strTipo("DECL", "TEXTO"), "STR");
  EXPECT_EQ(g().strTipo("DECL", "NUMERO"), "LNG");
  EXPECT_EQ(g().strTipo("DECL", "MARCA"), "BOO");
  EXPECT_EQ(g().lngDecimales("DECL", "IMPORTE"), 2);
  EXPECT_EQ(g().lngDecimales("DECL", "TEXTO"), 0);
  EXPECT_EQ(g().strFormato("DECL", "IMPORTE"), "IMPORTE");
  EXPECT_EQ(g().strFormato("DECL", "TASA"), "");
  EXPECT_EQ(g().lngPartida("DECL", "MARCA"), 6001);
  EXPECT_EQ(g().lngPartida("DECL", "NUMERO"), 0);
  EXPECT_EQ(g().lngCodigo("OTRO", "TEXTO"), 21);
  EXPECT_EQ(g().lngLongitud("DECL", "TEXTO"), 20);
}

TEST_F(HastrumValues, BoxNumbersMapToObjectAndProperty) {
  std::string objeto = "antes", propiedad = "antes";
  EXPECT_TRUE(g().booExistePartida(1003));
  ASSERT_TRUE(g().booObtenerObjetoPropiedad(1003, objeto, propiedad));
  EXPECT_EQ(objeto, "DECL");
  EXPECT_EQ(propiedad, "TEXTO");

  objeto = propiedad = "antes";
  // Zero is the box that NUMERO reports for having none, and must not lead back to it. The others
  // resemble real boxes only in part: 3 and 2003 share final digits with 1003, and -1001 is 1001
  // negated.
  for (std::int32_t caja : {0, 3, 2003, -1001}) {
    EXPECT_FALSE(g().booExistePartida(caja)) << caja;
    EXPECT_FALSE(g().booObtenerObjetoPropiedad(caja, objeto, propiedad)) << caja;
  }
  // A failed lookup leaves both output strings as the caller had them.
  EXPECT_EQ(objeto, "antes");
  EXPECT_EQ(propiedad, "antes");
}

TEST_F(HastrumValues, PropertyNamesComeInDefinitionOrderAfterWhatTheListHeld) {
  auto lista = rt::Collection::create();
  // The item already there shows that names are appended and the list is not cleared. The expected
  // order is that of the definition lines, which is not alphabetical.
  lista->Add("previo");
  g().ObtenerPropiedades("decl", lista);
  std::vector<std::string> nombres;
  for (const auto& item : *lista) nombres.push_back(item.toString());
  EXPECT_EQ(nombres, (std::vector<std::string>{"previo", "IMPORTE", "TASA", "TEXTO", "NUMERO", "MARCA"}));
}

struct Missing {
  const char* propiedad;
  rt::Variant valor;
  bool falta;
};

class HastrumMandatory : public HastrumValues, public testing::WithParamInterface<Missing> {};

TEST_P(HastrumMandatory, MissingMeansMandatoryAndEmpty) {
  const Missing& c = GetParam();
  asignar(c.propiedad, c.valor);
  EXPECT_EQ(g().booFaltaDatoObligatorio("DECL", c.propiedad, decl), c.falta);
}

// What counts as empty depends on the type: text of nothing but blanks, the number zero, or false.
// A mandatory mark is therefore satisfied only by true, while -1 is a number like any other.
INSTANTIATE_TEST_SUITE_P(Hastrum, HastrumMandatory,
                         testing::Values(Missing{"TEXTO", "", true}, Missing{"TEXTO", "   ", true},
                                         Missing{"TEXTO", " x ", false}, Missing{"NUMERO", std::int32_t{0}, true},
                                         Missing{"NUMERO", std::int32_t{-1}, false}, Missing{"MARCA", false, true},
                                         Missing{"MARCA", true, false},
                                         // Not mandatory: never missing, even when empty.
                                         Missing{"IMPORTE", rt::Currency(), false}));

TEST_F(HastrumValues, SignExemptionFollowsTheDefinition) {
  EXPECT_TRUE(g().booAdmiteNegativos("DECL", "TASA"));
  EXPECT_FALSE(g().booAdmiteNegativos("DECL", "IMPORTE"));
}

// The language is matched without regard to case or surrounding blanks, so " v " finds the text
// marked V=. An empty or unknown language, or a property with no text in the one asked for, gives
// the plain description.
TEST_F(HastrumValues, DescriptionFallsBackToLanguageC) {
  EXPECT_EQ(g().strDescripcion("DECL", "TEXTO", "C"), "Texto obligatorio");
  EXPECT_EQ(g().strDescripcion("DECL", "TEXTO", ""), "Texto obligatorio");
  EXPECT_EQ(g().strDescripcion("DECL", "TEXTO", " v "), "Testu derrigorrezkoa");
  EXPECT_EQ(g().strDescripcion("DECL", "TEXTO", "X"), "Texto obligatorio");
  // The accented letter is expected as the single byte 0xFA, where UTF-8 would take two.
  EXPECT_EQ(g().strDescripcion("DECL", "NUMERO", "V"), "N\xFAmero");
}

}  // namespace
