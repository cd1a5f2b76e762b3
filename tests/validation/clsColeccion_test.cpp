// The keyed collection, the language texts and the observer roles.
#include "validation/clsColeccion.h"

#include <gtest/gtest.h>

#include <memory>

#include "validation/clsColeccionElemento.h"
#include "validation/clsTextoIdioma.h"
#include "validation/iObservable.h"
#include "validation/iObserver.h"

namespace {

// An object with a value of its own, and one without.
class ConValor : public rt::Object, public iValorPredeterminado {
 public:
  // The text is taken by value and moved into the member, so a temporary is not copied.
  explicit ConValor(std::string valor) : valor_(std::move(valor)) {}
  rt::Variant valorPredeterminado() const override { return rt::Variant(valor_); }

 private:
  std::string valor_;
};

// Item has no inner value to give for this type, so it returns the object itself.
class SinValor : public rt::Object {};

// A, B and C: A under x, B without a key, C under y.
class Coleccion : public ::testing::Test {
 protected:
  void SetUp() override {
    col.Add(rt::Variant("A"), "x");
    col.Add(rt::Variant("B"));
    col.Add(rt::Variant("C"), "y");
  }
  clsColeccion col;
};

// Positions count from 1 and include items without a key: B takes position 2 although it has none,
// which puts "y" at 3.
TEST_F(Coleccion, KeyedAndUnkeyedItems) {
  EXPECT_EQ(col.lngCount(), 3);
  EXPECT_EQ(col.strClave(1), "x");
  EXPECT_EQ(col.strClave(2), "");
  EXPECT_EQ(col.strClave(3), "y");
  EXPECT_EQ(col.lngIndice("y"), 3);
  EXPECT_EQ(col.lngIndice("Y"), 3);
  EXPECT_EQ(col.Item(rt::Variant("X")).toString(), "A");  // keys ignore letter case
  EXPECT_EQ(col.Item(rt::Variant(2)).toString(), "B");
  // A floating-point number is accepted as a position, just as the whole number 2 is above.
  EXPECT_EQ(col.Item(rt::Variant(3.0)).toString(), "C");
}

// Item, strClave and lngIndice answer a bad request with an empty value, "" or 0. The cases cover
// both sides of the range 1 to 3, since 0 is below the first position and 9 is past the last.
TEST_F(Coleccion, MissingKeysAndPositionsGiveEmptyValues) {
  EXPECT_TRUE(col.Item(rt::Variant("never")).isEmpty());
  EXPECT_TRUE(col.Item(rt::Variant(0)).isEmpty());
  EXPECT_TRUE(col.Item(rt::Variant(9)).isEmpty());
  EXPECT_TRUE(col.Item(rt::Variant(-1)).isEmpty());
  // An empty Variant is neither a key nor a position, and is answered like a missing item.
  EXPECT_TRUE(col.Item(rt::Variant()).isEmpty());
  EXPECT_TRUE(col.Item(rt::Variant(1e300)).isEmpty());  // no 32-bit position
  EXPECT_EQ(col.strClave(9), "");
  EXPECT_EQ(col.strClave(0), "");
  EXPECT_EQ(col.strClave(-4), "");
  EXPECT_EQ(col.lngIndice("never"), 0);
  EXPECT_EQ(col.lngIndice(""), 0);
  EXPECT_EQ(col.lngIndice("2"), 0);  // a key is text, never a position
}

TEST_F(Coleccion, DuplicateKeyIsRefusedSilently) {
  // "X" is the same key as "x", so neither the item nor its key may be stored. The first item
  // keeps its place.
  col.Add(rt::Variant("D"), "X");
  EXPECT_EQ(col.lngCount(), 3);
  EXPECT_EQ(col.Item(rt::Variant("x")).toString(), "A");
  // The lists stay in step: the next item gets the next position.
  col.Add(rt::Variant("E"), "z");
  // Had the refused item left anything behind, "z" would be at 5 or its key would belong to
  // another item.
  EXPECT_EQ(col.lngIndice("z"), 4);
  EXPECT_EQ(col.strClave(4), "z");
}

TEST_F(Coleccion, BlankKeyMeansNoKey) {
  col.Add(rt::Variant("D"), "   ");
  EXPECT_EQ(col.lngCount(), 4);
  EXPECT_EQ(col.strClave(4), "");
  // Looking for the blank key finds nothing although the item was added under it, because it was
  // stored as an item without a key.
  EXPECT_EQ(col.lngIndice("   "), 0);
  col.Add(rt::Variant("E"), "   ");  // no key, so no duplicate either
  EXPECT_EQ(col.lngCount(), 5);
}

TEST_F(Coleccion, KeysAreKeptAsGiven) {
  // Spaces matter only in deciding whether a key is blank. A key with other characters is stored
  // with its spaces, so "w" and " w " are two keys.
  col.Add(rt::Variant("D"), " w ");
  EXPECT_EQ(col.strClave(4), " w ");
  EXPECT_EQ(col.lngIndice(" w "), 4);
  EXPECT_EQ(col.lngIndice("w"), 0);
}

TEST_F(Coleccion, RemovalRenumbersLaterItems) {
  // With A gone, B moves from 2 to 1 and C from 3 to 2. The position remembered for "y" has to
  // move along, or lngIndice would point past the end.
  col.Remove(rt::Variant("x"));
  EXPECT_EQ(col.lngCount(), 2);
  EXPECT_EQ(col.Item(rt::Variant(1)).toString(), "B");
  EXPECT_EQ(col.lngIndice("y"), 2);
  EXPECT_EQ(col.strClave(2), "y");
  EXPECT_EQ(col.lngIndice("x"), 0);

  // B has no key, but its removal must still shift the keyed item behind it: "y" goes from 2 to 1.
  col.Remove(rt::Variant(1));
  EXPECT_EQ(col.lngCount(), 1);
  EXPECT_EQ(col.lngIndice("y"), 1);
  EXPECT_EQ(col.Item(rt::Variant("y")).toString(), "C");

  col.Add(rt::Variant("X2"), "x");  // the removed key is free again
  EXPECT_EQ(col.lngIndice("x"), 2);
}

// Starting from A, B, C, D, E, F, position 2 takes out B and the key "D" takes out the item under
// "d". A, C, E, F remain, so "f" ends at 4.
TEST_F(Coleccion, RemovalInTheMiddleKeepsEveryPositionRight) {
  col.Add(rt::Variant("D"), "d");
  col.Add(rt::Variant("E"));
  col.Add(rt::Variant("F"), "f");
  col.Remove(rt::Variant(2));
  col.Remove(rt::Variant("D"));
  // Goes from position to key and back again. Items without a key are skipped, since "" has no
  // position to return to.
  for (std::int32_t i = 1; i <= col.lngCount(); ++i) {
    const std::string clave = col.strClave(i);
    if (!clave.empty()) {
      EXPECT_EQ(col.lngIndice(clave), i) << clave;
    }
  }
  EXPECT_EQ(col.lngIndice("f"), 4);
  EXPECT_EQ(col.Item(rt::Variant(4)).toString(), "F");
}

// A missing key, the position 0, one past the end and an empty Variant are ignored without a
// fault, and the positions of the others stay as they were.
TEST_F(Coleccion, RemovalOfWhatIsNotThereChangesNothing) {
  col.Remove(rt::Variant("never"));
  col.Remove(rt::Variant(0));
  col.Remove(rt::Variant(7));
  col.Remove(rt::Variant());
  EXPECT_EQ(col.lngCount(), 3);
  EXPECT_EQ(col.lngIndice("y"), 3);
}

TEST_F(Coleccion, ClearFreesTheKeys) {
  col.Clear();
  EXPECT_EQ(col.lngCount(), 0);
  EXPECT_EQ(col.lngIndice("x"), 0);
  EXPECT_EQ(col.strClave(1), "");
  // If Clear left the old keys in place, "X" would count as a duplicate of "x" and be refused.
  col.Add(rt::Variant("again"), "X");
  EXPECT_EQ(col.lngCount(), 1);
  EXPECT_EQ(col.lngIndice("x"), 1);
}

TEST_F(Coleccion, WalksTheItemsInOrder) {
  std::string visto;
  // The collection can be walked through NewEnum() or directly, as in the second loop, and both
  // must give the order in which items were added.
  for (const rt::Variant& item : col.NewEnum()) visto += item.toString();
  EXPECT_EQ(visto, "ABC");
  visto.clear();
  for (const rt::Variant& item : col) visto += item.toString();
  EXPECT_EQ(visto, "ABC");
}

TEST(ColeccionNueva, StartsEmptyAndNeverFaults) {
  clsColeccion col;
  EXPECT_EQ(col.lngCount(), 0);
  EXPECT_TRUE(col.Item(rt::Variant(1)).isEmpty());
  EXPECT_TRUE(col.Item(rt::Variant("k")).isEmpty());
  EXPECT_EQ(col.strClave(1), "");
  EXPECT_EQ(col.lngIndice("k"), 0);
  // Removing from and clearing an empty collection must be harmless as well, and leave it ready
  // for the walk below.
  col.Remove(rt::Variant(1));
  col.Clear();
  int vistos = 0;
  for (const rt::Variant& item : col.NewEnum()) {
    (void)item;
    ++vistos;
  }
  EXPECT_EQ(vistos, 0);
}

// Item looks through an object that offers iValorPredeterminado and gives its inner value. A
// caller who stores such an object therefore gets the text back and not the object.
TEST(ColeccionNueva, ObjectItemsGiveTheirValueOrThemselves) {
  clsColeccion col;
  auto conValor = std::make_shared<ConValor>("inner");
  auto sinValor = std::make_shared<SinValor>();
  col.Add(rt::Variant(conValor), "con");
  col.Add(rt::Variant(sinValor), "sin");
  EXPECT_EQ(col.Item(rt::Variant("con")).toString(), "inner");
  const rt::Variant objeto = col.Item(rt::Variant("sin"));
  ASSERT_TRUE(objeto.isObject());
  // Compares the pointers: the same object comes back, not a copy of it.
  EXPECT_EQ(objeto.toObject(), sinValor);
}

TEST(ColeccionNueva, ItemsOutliveTheirCreatorsHandle) {
  clsColeccion col;
  {
    // The local handle ends with this block, so the object lives on only because the collection
    // shares its ownership.
    auto sinValor = std::make_shared<SinValor>();
    col.Add(rt::Variant(sinValor), "k");
  }
  EXPECT_NE(col.Item(rt::Variant("k")).toObject(), nullptr);
}

TEST(TextoIdioma, OneTrimmedTextPerCode) {
  clsTextoIdioma textos;
  EXPECT_EQ(textos.intCount(), 0);
  EXPECT_EQ(textos.strTexto("C"), "");
  // The text loses its outer spaces when it is added. No split is needed after this escape,
  // because "n" is not a hex digit.
  textos.Add("C", "  Declaraci\xF3n  ");
  textos.Add("c", "otra");  // same code in other letters: the first stays
  textos.Add("E", "Aitorpena");
  EXPECT_EQ(textos.intCount(), 2);
  EXPECT_EQ(textos.strTexto("C"), "Declaraci\xF3n");
  EXPECT_EQ(textos.strTexto("c"), "Declaraci\xF3n");
  EXPECT_EQ(textos.strTexto("E"), "Aitorpena");
  EXPECT_EQ(textos.strTexto("G"), "");
}

TEST(TextoIdioma, AnEmptyCodeIsACodeLikeAnyOther) {
  clsTextoIdioma textos;
  // Unlike clsColeccion, where a blank key means no key, the empty code here is stored and found.
  // It is no fallback either: asking for "C" still gives "".
  textos.Add("", "sin idioma");
  EXPECT_EQ(textos.intCount(), 1);
  EXPECT_EQ(textos.strTexto(""), "sin idioma");
  EXPECT_EQ(textos.strTexto("C"), "");
}

TEST(Observador, TheRolesDoNothingByThemselves) {
  iObservable observado;
  auto observador = std::make_shared<iObserver>();
  // Three observers are offered under different keys, so the count of 0 below shows that none is
  // kept and not that duplicates were dropped.
  for (int i = 0; i < 3; ++i) observado.addObserver(observador, "k" + std::to_string(i));
  EXPECT_EQ(observado.countObserver(), 0);
  // The base role does not remember the change, so hasChanged stays false even directly after this
  // call.
  observado.setChanged();
  EXPECT_FALSE(observado.hasChanged());
  observado.notifyObservers();
  observado.notifyObservers(rt::Variant("datos"));
  observado.deleteObserver(observador, "k0");
  observado.deleteObservers();
  observado.clearChanged();
  observador->obsUpdate();
  EXPECT_EQ(observado.countObserver(), 0);
}

}  // namespace
