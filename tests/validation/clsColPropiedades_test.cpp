// Typed reading of a caller's property collection.
#include "validation/clsColPropiedades.h"

#include <gtest/gtest.h>

#include "runtime/Fault.h"
#include "validation/clsColeccionElemento.h"

namespace {

// An item that is an object but supplies its own value: 7.25 is exact in binary, so the reader's
// result can be compared directly.
class Valor : public rt::Object, public iValorPredeterminado {
 public:
  rt::Variant valorPredeterminado() const override { return rt::Variant(7.25); }
};

// Without iValorPredeterminado there is no value to read from the object, which makes Propiedad
// fault on it.
class SinValor : public rt::Object {};

// Runs the action and turns a fault into its number, so 0 stands for "no fault". Exceptions of
// other types are not caught and fail the test that called it.
int numeroDeFallo(const std::function<void()>& accion) {
  try {
    accion();
  } catch (const rt::Fault& fault) {
    return fault.number();
  }
  return 0;
}

// 2.5 under a, an empty value under b, letters under c.
class Propiedades : public ::testing::Test {
 protected:
  void SetUp() override {
    col = rt::Collection::create();
    col->Add(rt::Variant(2.5), "a");
    col->Add(rt::Variant(), "b");
    col->Add(rt::Variant("letras"), "c");
    // props gets the handle and not a copy, so items that a test adds through col later can be
    // read through props.
    props.colPropiedades(col);
  }
  rt::CollectionRef col;
  clsColPropiedades props;
};

TEST_F(Propiedades, TypedReadersConvert) {
  EXPECT_EQ(props.intPropiedad(rt::Variant("a")), 2);  // a half goes to the even number
  // "A" finds the item stored under "a", as keys ignore letter case.
  EXPECT_EQ(props.lngPropiedad(rt::Variant("A")), 2);
  EXPECT_DOUBLE_EQ(props.dblPropiedad(rt::Variant("a")), 2.5);
  // The raw form counts ten-thousandths: 2.5 times 10000 is 25000.
  EXPECT_EQ(props.curPropiedad(rt::Variant("a")), rt::Currency::fromRaw(25000));
  EXPECT_EQ(props.strPropiedad(rt::Variant("a")), "2.5");
  EXPECT_EQ(props.strPropiedad(rt::Variant(3)), "letras");  // by position
  // Positions start at 1, so this is the item stored under "a".
  EXPECT_DOUBLE_EQ(props.Propiedad(rt::Variant(1)).toDouble(), 2.5);
}

TEST_F(Propiedades, EmptyValueExistsButHasNoValue) {
  rt::Variant recibido("untouched");
  // The marker text shows which method writes to its output. booExiste hands over the empty value,
  // while booTieneValor below answers false and leaves the variable alone.
  EXPECT_TRUE(props.booExiste(rt::Variant("b"), &recibido));
  EXPECT_TRUE(recibido.isEmpty());
  recibido = rt::Variant("untouched");
  EXPECT_FALSE(props.booTieneValor(rt::Variant("b"), &recibido));
  EXPECT_EQ(recibido.toString(), "untouched");
  // The typed readers take an empty value as zero or as "", without a fault.
  EXPECT_EQ(props.lngPropiedad(rt::Variant("b")), 0);
  EXPECT_EQ(props.strPropiedad(rt::Variant("b")), "");
  EXPECT_EQ(props.curPropiedad(rt::Variant("b")), rt::Currency());
}

TEST_F(Propiedades, MissingPropertyReadsEmptyButPropiedadFaults) {
  EXPECT_EQ(props.strPropiedad(rt::Variant("never")), "");
  // Three items are stored, so 99 is past the end. The typed readers treat that as they treat an
  // unknown key.
  EXPECT_EQ(props.intPropiedad(rt::Variant(99)), 0);
  rt::Variant recibido("untouched");
  EXPECT_FALSE(props.booExiste(rt::Variant("never"), &recibido));
  EXPECT_EQ(recibido.toString(), "untouched");
  // Just the fact of a fault is checked here, not its number. Position 4 below is the first one
  // past the end.
  EXPECT_NE(numeroDeFallo([&] { props.Propiedad(rt::Variant("never")); }), 0);
  EXPECT_NE(numeroDeFallo([&] { props.Propiedad(rt::Variant(4)); }), 0);
}

TEST_F(Propiedades, UnconvertibleOrOverflowingValuesFault) {
  EXPECT_EQ(numeroDeFallo([&] { props.lngPropiedad(rt::Variant("c")); }), rt::kTypeMismatch);
  col->Add(rt::Variant(70000.0), "grande");
  // 70000 is above 32767, so it fails the 16-bit reader and yet passes the 32-bit one on the next
  // line.
  EXPECT_EQ(numeroDeFallo([&] { props.intPropiedad(rt::Variant("grande")); }), rt::kOverflow);
  EXPECT_EQ(props.lngPropiedad(rt::Variant("grande")), 70000);  // seen: the collection is shared
}

TEST_F(Propiedades, ObjectItemsReadTheirOwnValue) {
  col->Add(rt::Variant(std::make_shared<Valor>()), "obj");
  col->Add(rt::Variant(std::make_shared<SinValor>()), "sin");
  EXPECT_DOUBLE_EQ(props.dblPropiedad(rt::Variant("obj")), 7.25);
  EXPECT_EQ(numeroDeFallo([&] { props.Propiedad(rt::Variant("sin")); }), rt::kNoSuchMember);
  // The key is in the collection, but the item's value cannot be read, so both questions answer
  // false instead of passing on the fault that Propiedad raises.
  EXPECT_FALSE(props.booExiste(rt::Variant("sin")));
  EXPECT_FALSE(props.booTieneValor(rt::Variant("sin")));
}

TEST_F(Propiedades, AnotherCollectionReplacesTheFirst) {
  auto otra = rt::Collection::create();
  otra->Add(rt::Variant("nuevo"), "a");
  props.colPropiedades(otra);
  EXPECT_EQ(props.strPropiedad(rt::Variant("a")), "nuevo");
  // The new collection takes the place of the old one and is not merged with it: "c" was in the
  // first one alone.
  EXPECT_FALSE(props.booExiste(rt::Variant("c")));
}

TEST(PropiedadesSinColeccion, ReadingFaultsAndAsksGiveFalse) {
  clsColPropiedades props;
  // With no collection set, Propiedad faults with 91. The questions and strPropiedad below meet
  // the same state and answer with false or "".
  EXPECT_EQ(numeroDeFallo([&] { props.Propiedad(rt::Variant("a")); }), 91);
  EXPECT_FALSE(props.booExiste(rt::Variant("a")));
  EXPECT_FALSE(props.booTieneValor(rt::Variant("a")));
  EXPECT_EQ(props.strPropiedad(rt::Variant("a")), "");
}

}  // namespace
