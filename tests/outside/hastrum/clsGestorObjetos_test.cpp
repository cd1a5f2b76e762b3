// Gathering an object's values in print form, in file form and as box rows,
// and the dump of an object.
#include <map>

#include <gtest/gtest.h>

#include "tests/outside/hastrum/StoreFixture.h"

namespace {

using hastrum_test::Almacen;
using hastrum_test::faultOf;
using hastrum_test::kObjetos;
using hastrum_test::kPropiedades;

// Stores values in DECL and OTRO, gathers them into target collections and compares the keys,
// texts and order that result. The print form is keyed by property code, the file form by object
// and property name, and box rows are small collections, each with a number and a value. Gathering
// adds to what the target already holds, so calls on one target build on each other and their
// order matters. The dump is checked through the bytes it leaves on disk.
rt::Currency cur(const char* texto) { return rt::Currency::parse(texto); }

// Key -> text of a gathered collection.
std::map<std::string, std::string> contenido(const rt::Collection& c) {
  // Positions in a collection run from 1 to Count(). The map sorts by key, so a comparison through
  // it ignores the order of gathering; tests that care about order use KeyAt or positions
  // directly.
  std::map<std::string, std::string> r;
  for (std::int32_t i = 1; i <= c.Count(); ++i) r[c.KeyAt(i)] = c.Item(i).toString();
  return r;
}

class HastrumGather : public hastrum_test::ConObjetosDePrueba {
 protected:
  // The target most tests gather into. It belongs to the fixture, so it starts empty in each test.
  rt::CollectionRef destino = rt::Collection::create();
};

// One set of values for DECL with both forms expected of it. The instantiation uses caso as the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct Forms {
  const char* caso;
  rt::Variant importe, tasa, texto, numero, marca;
  std::map<std::string, std::string> impresion;  // print form by "K_" & code
  std::map<std::string, std::string> fichero;    // file form by object & "." & property
};

class HastrumForms : public HastrumGather, public testing::WithParamInterface<Forms> {};

TEST_P(HastrumForms, PrintAndFileFormOfEachType) {
  const Forms& c = GetParam();
  asignar("IMPORTE", c.importe);
  asignar("TASA", c.tasa);
  asignar("TEXTO", c.texto);
  asignar("NUMERO", c.numero);
  asignar("MARCA", c.marca);

  EXPECT_TRUE(g().booAgregarMAC_IMP(decl, "DECL", destino, false));
  EXPECT_EQ(contenido(*destino), c.impresion);

  // The file form needs a target of its own, because contenido() returns everything in a
  // collection and the print keys would be mixed in.
  auto fic = rt::Collection::create();
  EXPECT_TRUE(g().booAgregarMAC_FIC(decl, "DECL", fic, false));
  EXPECT_EQ(contenido(*fic), c.fichero);
}

// IMPORTE, which has a format, prints 1234567.891 as 1.234.567,89; TASA, which has none, prints
// 1234.5 as 1234,50 without grouping. The file form uses a decimal point and no grouping for both.
// A zero amount gives empty text but a zero NUMERO gives "0". Emptiness is judged before rounding:
// 0.004 is not zero, so it comes out as 0,00.
INSTANTIATE_TEST_SUITE_P(
    Hastrum, HastrumForms,
    // clang-format off
    testing::Values(
        Forms{"values",
              cur("1234567.891"), cur("1234.5"), "  Pe\xF1" "a ", std::int32_t{-7}, true,
              {{"K_11", "1.234.567,89"}, {"K_12", "1234,50"}, {"K_13", "  Pe\xF1" "a "}, {"K_14", "-7"},
               {"K_15", "X"}},
              {{"DECL.IMPORTE", "1234567.89"}, {"DECL.TASA", "1234.50"}, {"DECL.TEXTO", "  Pe\xF1" "a "},
               {"DECL.NUMERO", "-7"}, {"DECL.MARCA", "X"}}},
        Forms{"zero_and_empty",
              rt::Currency(), rt::Currency(), "", std::int32_t{0}, false,
              {{"K_11", ""}, {"K_12", ""}, {"K_13", ""}, {"K_14", "0"}, {"K_15", ""}},
              {{"DECL.IMPORTE", ""}, {"DECL.TASA", ""}, {"DECL.TEXTO", ""}, {"DECL.NUMERO", "0"},
               {"DECL.MARCA", ""}}},
        // Rounding to the property's decimals is half away from zero, and an
        // amount that rounds to zero is still written.
        Forms{"rounding",
              cur("-0.005"), cur("0.004"), "", std::int32_t{1}, false,
              {{"K_11", "-0,01"}, {"K_12", "0,00"}, {"K_13", ""}, {"K_14", "1"}, {"K_15", ""}},
              {{"DECL.IMPORTE", "-0.01"}, {"DECL.TASA", "0.00"}, {"DECL.TEXTO", ""}, {"DECL.NUMERO", "1"},
               {"DECL.MARCA", ""}}}),
    // clang-format on
    [](const testing::TestParamInfo<Forms>& p) { return p.param.caso; });

// Both objects have a TEXTO. The file form keeps them apart by the object's name in the key, the
// print form only by their codes, 13 and 21, so objects gathered into one print target need codes
// that differ.
TEST_F(HastrumGather, ObjectsSharingANameGiveDistinctKeys) {
  g().booAsignarValor("OTRO", "TEXTO", "otro", otro);
  asignar("TEXTO", "decl");
  EXPECT_TRUE(g().booAgregarMAC_FIC(decl, "DECL", destino, false));
  EXPECT_TRUE(g().booAgregarMAC_FIC(otro, "OTRO", destino, false));
  EXPECT_EQ(destino->Item("DECL.TEXTO").toString(), "decl");
  EXPECT_EQ(destino->Item("OTRO.TEXTO").toString(), "otro");

  auto imp = rt::Collection::create();
  EXPECT_TRUE(g().booAgregarMAC_IMP(decl, "DECL", imp, false));
  EXPECT_TRUE(g().booAgregarMAC_IMP(otro, "OTRO", imp, false));
  EXPECT_EQ(imp->Item("K_13").toString(), "decl");
  EXPECT_EQ(imp->Item("K_21").toString(), "otro");
}

TEST_F(HastrumGather, KeyAlreadyInTheTargetAppendsNothingUnlessReplacing) {
  // K_99 is no code of DECL's, so it must stay through every gathering. With DECL's five
  // properties the target then counts 6.
  destino->Add("ajeno", "K_99");
  ASSERT_TRUE(g().booAgregarMAC_IMP(decl, "DECL", destino, false));
  ASSERT_EQ(destino->Count(), 6);

  asignar("TEXTO", "nuevo");
  const rt::Fault f = faultOf([&] { g().booAgregarMAC_IMP(decl, "DECL", destino, false); });
  EXPECT_EQ(f.number(), rt::kDuplicateKey);
  // The description names K_11, the key of DECL's first property, as the one that clashes.
  EXPECT_NE(f.description().find("K_11"), std::string::npos) << f.description();
  EXPECT_EQ(destino->Count(), 6);
  // Still the empty text of the first gathering, not "nuevo": the refused call changed none of the
  // entries.
  EXPECT_EQ(destino->Item("K_13").toString(), "");

  // Replacing renews DECL's five entries without adding to the count, and the foreign key keeps
  // its place at the front.
  EXPECT_TRUE(g().booAgregarMAC_IMP(decl, "DECL", destino, true));
  EXPECT_EQ(destino->Count(), 6);
  EXPECT_EQ(destino->Item("K_13").toString(), "nuevo");
  EXPECT_EQ(destino->KeyAt(1), "K_99");

  auto fic = rt::Collection::create();
  // The last argument is left out here, which acts as false: the repeat below faults instead of
  // replacing.
  ASSERT_TRUE(g().booAgregarMAC_FIC(decl, "DECL", fic));
  EXPECT_EQ(faultOf([&] { g().booAgregarMAC_FIC(decl, "DECL", fic); }).number(), rt::kDuplicateKey);
  EXPECT_EQ(fic->Count(), 5);
}

// Values are found where a new object's collection holds them, and by name
// in a collection whose items a caller has moved since: every read, write
// and gathering gives the same values either way.
TEST_F(HastrumGather, AValueCollectionWhoseItemsMovedIsStillReadByName) {
  asignar("IMPORTE", cur("12.5"));
  asignar("TEXTO", "texto");
  asignar("MARCA", true);
  auto movida = almacen.nuevo("DECL");
  // Copying the three assigned values makes movida equal to decl in content, since TASA and NUMERO
  // still have their initial values in both. After the move below, only position tells them apart.
  for (const char* p : {"IMPORTE", "TEXTO", "MARCA"}) {
    rt::Variant v;
    ASSERT_TRUE(g().booObtenerValor("DECL", p, v, decl));
    ASSERT_TRUE(g().booAsignarValor("DECL", p, v, movida));
  }
  // TEXTO moves to the front, before the object's mark.
  const rt::Variant texto = movida->Item("TEXTO");
  // The item goes back under the same key, which is what a search by name depends on. Those that
  // stood before it shift one place, so a read by the old position would meet a neighbour's value.
  movida->Remove("TEXTO");
  movida->AddBefore(texto, 1, "TEXTO");
  ASSERT_EQ(movida->KeyAt(1), "TEXTO");

  for (const rt::CollectionRef& c : {decl, movida}) {
    rt::Variant v;
    ASSERT_TRUE(g().booObtenerValor("DECL", "TEXTO", v, c));
    EXPECT_EQ(v.toString(), "texto");
    EXPECT_FALSE(g().booFaltaDatoObligatorio("DECL", "TEXTO", c));
  }
  auto deDecl = rt::Collection::create(), deMovida = rt::Collection::create();
  ASSERT_TRUE(g().booAgregarMAC_IMP(decl, "DECL", deDecl));
  ASSERT_TRUE(g().booAgregarMAC_IMP(movida, "DECL", deMovida));
  ASSERT_EQ(deMovida->Count(), deDecl->Count());
  // Comparing position by position shows that the gathered order follows the definitions and not
  // the order of items in the value collection.
  for (std::int32_t i = 1; i <= deDecl->Count(); ++i) {
    EXPECT_EQ(deMovida->KeyAt(i), deDecl->KeyAt(i));
    EXPECT_EQ(deMovida->Item(i).toString(), deDecl->Item(i).toString()) << deDecl->KeyAt(i);
  }
  // Writing comes after the comparison because it makes movida differ from decl. The value must
  // land under NUMERO and leave the moved TEXTO alone.
  ASSERT_TRUE(g().booAsignarValor("DECL", "NUMERO", std::int32_t{4}, movida));
  EXPECT_EQ(movida->Item("NUMERO").toLong(), 4);
  EXPECT_EQ(movida->Item("TEXTO").toString(), "texto");
}

TEST_F(HastrumGather, GatheringAnotherObjectsCollectionFaults) {
  // OTRO shares the name TEXTO with DECL, so finding a property by name is not enough to accept a
  // collection; it has to be the named object's own.
  EXPECT_EQ(faultOf([&] { g().booAgregarMAC_IMP(otro, "DECL", destino); }).number(), rt::kInvalidCall);
  EXPECT_EQ(faultOf([&] { g().booAgregarPartidas(otro, "DECL", destino); }).number(), rt::kInvalidCall);
  EXPECT_EQ(faultOf([&] { g().booAgregarMAC_FIC(decl, "DECL", nullptr); }).number(), rt::kObjectRequired);
  // The refused calls must not leave a partial result in the target.
  EXPECT_EQ(destino->Count(), 0);
}

TEST_F(HastrumGather, BoxRowsHoldPartidaAndValorOfEveryBoxedProperty) {
  asignar("IMPORTE", cur("1500.5"));
  asignar("TEXTO", "A");
  asignar("MARCA", true);
  auto filas = rt::Collection::create();
  EXPECT_TRUE(g().booAgregarPartidas(decl, "DECL", filas));
  EXPECT_TRUE(g().booAgregarPartidas(otro, "OTRO", filas));  // OTRO has no boxes

  // NUMERO has no box; the others come in definition order.
  ASSERT_EQ(filas->Count(), 4);
  // Values are in file form, so 1500.5 becomes 1500.50 with a decimal point. TASA was never
  // assigned, yet it still gets a row, with an empty value.
  const std::pair<std::int32_t, const char*> esperado[] = {{1001, "1500.50"}, {1002, ""}, {1003, "A"}, {6001, "X"}};
  for (std::int32_t i = 1; i <= 4; ++i) {
    const rt::CollectionRef fila = filas->Item(i).toCollection();
    ASSERT_EQ(fila->Count(), 2);
    EXPECT_EQ(fila->Item("PARTIDA"), rt::Variant(esperado[i - 1].first));
    EXPECT_EQ(fila->Item("VALOR"), rt::Variant(esperado[i - 1].second));
  }
}

TEST_F(HastrumGather, DebugObjetoWritesOnePropertyALine) {
  asignar("IMPORTE", cur("2.5"));
  asignar("TEXTO", "\xD1");
  quarnel::test::TempDir carpeta;
  // The object is named in lower case, but the file name and the heading inside it come out as
  // DECL, as the definition spells it.
  g().DebugObjeto(carpeta.path(), decl, "decl");
  // Reading raw bytes checks the CR LF line ends as well, and that 0xD1 is written as the single
  // byte it was stored as. Values appear in file form, so the zero TASA is empty while NUMERO
  // shows 0.
  EXPECT_EQ(rt::ReadAllBytes(carpeta.file("DECL.TXT")),
            "; DECL\r\nIMPORTE|CUR|2.50\r\nTASA|CUR|\r\nTEXTO|STR|\xD1\r\nNUMERO|LNG|0\r\nMARCA|BOO|\r\n");
  // No folder "falta" was created, so the dump cannot be written. The check is only that some
  // fault is raised, since faultOf gives 0 for none.
  EXPECT_NE(faultOf([&] { g().DebugObjeto(carpeta.file("falta"), decl, "DECL"); }).number(), 0);
}

}  // namespace
