#include "runtime/Collection.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

#include "runtime/Fault.h"

namespace {

using quarnel::test::faultOf;

TEST(Collection, KeysAreUniqueWithoutRegardToCase) {
  rt::Collection c;
  c.Add(std::string("uno"), "Clave");
  EXPECT_EQ(faultOf([&] { c.Add(std::string("dos"), "CLAVE"); }), rt::kDuplicateKey);
  EXPECT_EQ(faultOf([&] { c.Add(std::string("dos"), "clave"); }), rt::kDuplicateKey);
  EXPECT_EQ(c.Count(), 1);
  EXPECT_EQ(c.Item("cLaVe").toString(), "uno");
  EXPECT_TRUE(c.Exists("CLAVE"));
  EXPECT_EQ(c.KeyAt(1), "Clave");  // the key keeps its own spelling
}

TEST(Collection, PositionsAreOneBased) {
  rt::Collection c;
  c.Add(std::int32_t{10});
  c.Add(std::int32_t{20}, "b");
  c.Add(std::int32_t{30});
  EXPECT_EQ(c.Item(1).toLong(), 10);
  EXPECT_EQ(c.Item(3).toLong(), 30);
  EXPECT_EQ(c.Item(rt::Variant(std::int32_t{2})).toLong(), 20);
  EXPECT_EQ(c.Item(rt::Variant("b")).toLong(), 20);
  EXPECT_EQ(faultOf([&] { c.Item(0); }), rt::kInvalidCall);
  EXPECT_EQ(faultOf([&] { c.Item(4); }), rt::kInvalidCall);
  EXPECT_EQ(faultOf([&] { c.Item("missing"); }), rt::kInvalidCall);
}

TEST(Collection, RemovalRenumbersAndKeepsKeysInStep) {
  rt::Collection c;
  c.Add("a", "ka");
  c.Add("b", "kb");
  c.Add("c", "kc");
  c.Remove("KA");
  EXPECT_EQ(c.Count(), 2);
  EXPECT_EQ(c.Item(1).toString(), "b");
  EXPECT_EQ(c.IndexOf("kc"), 2);
  EXPECT_EQ(c.Item("kc").toString(), "c");
  c.AddBefore("z", 1, "kz");
  EXPECT_EQ(c.IndexOf("kb"), 2);
  EXPECT_EQ(c.Item(1).toString(), "z");
  c.Add("a2", "ka");  // a removed key can be used again
  EXPECT_EQ(c.IndexOf("ka"), 4);
}

TEST(Collection, AnItemOutlivesItsCreatorsHandle) {
  rt::Collection outer;
  {
    auto inner = rt::Collection::create();
    inner->Add("valor", "K_1");
    outer.Add(inner, "DECLARACION");
  }  // the creator's handle is gone
  auto back = outer.Item("DECLARACION").toCollection();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Item("K_1").toString(), "valor");
}

TEST(Collection, ItemRefChangesTheStoredValue) {
  rt::Collection c;
  c.Add(rt::Currency::fromLong(1), "importe");
  c.ItemRef("IMPORTE") = rt::Currency::fromLong(5);
  EXPECT_EQ(c.Item("importe").toCurrency(), rt::Currency::fromLong(5));
}

}  // namespace
