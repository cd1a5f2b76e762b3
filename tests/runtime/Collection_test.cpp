#include "runtime/Collection.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/support/TestSupport.h"

#include "runtime/Fault.h"
#include "runtime/Text.h"

namespace {

using quarnel::test::faultOf;
using namespace std::string_literals;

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

// Keys are the same when UCase makes them the same: Windows-1252 letters,
// accented ones and the four outside the Latin-1 block included; signs and
// letters without an upper-case form stay apart.
TEST(Collection, KeysFoldAsUCaseDoes) {
  struct Caso {
    std::string anadida;
    std::string buscada;
    bool misma;
  };
  const Caso casos[] = {
      {"año", "AÑO", true},
      {"CAÑÓN", "cañón", true},
      {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F", true},  // š œ ž ÿ / Š Œ Ž Ÿ
      {"\xE0\xFE", "\xC0\xDE", true},                  // à þ / À Þ
      {"\xF7", "\xD7", false},                         // ÷ and × are no letters
      {"\xDF", "SS", false},                           // ß keeps its one byte
      {"@[", "`{", false},                             // no letters, one bit apart
      {"K_1", "K_1 ", false},
      {"a\0b"s, "A\0B"s, true},  // a NUL is a byte like any other
      {"a\0b"s, "A\0C"s, false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.anadida + " / " + caso.buscada);
    const std::string& anadida = caso.anadida;
    const std::string& buscada = caso.buscada;
    rt::Collection c;
    c.Add(std::string("valor"), anadida);
    EXPECT_EQ(c.Exists(buscada), caso.misma);
    EXPECT_EQ(c.IndexOf(buscada), caso.misma ? 1 : 0);
    EXPECT_EQ(faultOf([&] { c.Add(std::string("otro"), buscada); }), caso.misma ? rt::kDuplicateKey : 0);
    EXPECT_EQ(c.KeyAt(1), anadida);
  }
}

// Every pair of bytes, placed inside a longer key: two keys are one exactly
// when UCaseChar folds their bytes alike.
TEST(Collection, EveryByteFoldsAsUCaseCharDoes) {
  const auto clave = [](int byte) {
    const char c = static_cast<char>(byte);
    return "PARTIDA_" + std::string(1, c) + "_DE_LA_FILA" + std::string(5, c);
  };
  int fallos = 0;
  for (int a = 0; a < 256; ++a) {
    rt::Collection c;
    c.Add(a, clave(a));
    for (int b = 0; b < 256; ++b) {
      const bool misma = rt::UCaseChar(static_cast<char>(a)) == rt::UCaseChar(static_cast<char>(b));
      if (c.Exists(clave(b)) != misma) {
        ADD_FAILURE() << "bytes " << a << " and " << b << (misma ? " differ" : " match");
        if (++fallos > 10) return;
      }
    }
  }
}

// Small collections search their keys, larger ones index them: at every size
// around the change, keyed and unkeyed items mixed, keys are found in another
// case at their position, stay unique, and follow removals and insertions.
TEST(Collection, EverySizeKeepsItsKeysInStep) {
  for (std::int32_t n = 0; n <= 20; ++n) {
    SCOPED_TRACE(n);
    rt::Collection c;
    for (std::int32_t i = 1; i <= n; ++i) c.Add(i, i % 3 == 0 ? std::string() : "clé_" + rt::Str(i));
    ASSERT_EQ(c.Count(), n);
    for (std::int32_t i = 1; i <= n; ++i) {
      if (i % 3 == 0) continue;
      EXPECT_EQ(c.IndexOf("CLÉ_" + rt::Str(i)), i);
      EXPECT_EQ(faultOf([&] { c.Add(0, "Clé_" + rt::Str(i)); }), rt::kDuplicateKey);
    }
    EXPECT_FALSE(c.Exists(""));
    EXPECT_EQ(faultOf([&] { c.Item(""); }), rt::kInvalidCall);
    if (n == 0) {
      c.Add(-1, "delante");
    } else {
      c.AddBefore(-1, 1, "delante");
      c.Remove("CLÉ_1");
    }
    EXPECT_EQ(c.IndexOf("DELANTE"), 1);
    EXPECT_FALSE(c.Exists("clé_1"));
    for (std::int32_t i = 2; i <= n; ++i) {
      if (i % 3 != 0) {
        EXPECT_EQ(c.Item("clé_" + rt::Str(i)).toLong(), i);
      }
      EXPECT_EQ(c.Item(i).toLong(), i);  // "delante" in front, item 1 gone
    }
    c.Clear();
    EXPECT_FALSE(c.Exists("delante"));
    c.Add(1, "delante");
    EXPECT_EQ(c.IndexOf("Delante"), 1);
  }
}

// Many keys, some removed and some inserted in front, each still found in
// another letter case at its own position.
TEST(Collection, ManyKeysStayFoundThroughRemovalsAndInsertions) {
  rt::Collection c;
  for (std::int32_t n = 0; n < 2000; ++n) c.Add(n, "clave_ñ_" + rt::Str(n));
  for (std::int32_t n = 0; n < 2000; n += 2) c.Remove("CLAVE_Ñ_" + rt::Str(n));
  c.AddBefore(std::int32_t{-1}, 1, "Primera");
  ASSERT_EQ(c.Count(), 1001);
  EXPECT_EQ(c.IndexOf("PRIMERA"), 1);
  for (std::int32_t n = 0; n < 2000; ++n) {
    const std::string clave = "CLAVE_Ñ_" + rt::Str(n);
    if (n % 2 == 0) {
      EXPECT_FALSE(c.Exists(clave)) << clave;
      continue;
    }
    ASSERT_EQ(c.IndexOf(clave), n / 2 + 2) << clave;
    EXPECT_EQ(c.Item(clave).toLong(), n);
    EXPECT_EQ(c.KeyAt(n / 2 + 2), "clave_ñ_" + rt::Str(n));
  }
}

// Random additions, insertions and removals, by key and by position, checked
// after each step against a plain list searched from end to end: the index
// must find every key at its position, in another letter case, and nothing
// else, whatever the order its slots were filled and emptied in.
TEST(Collection, RandomChangesAgreeWithAPlainList) {
  std::mt19937 azar(29);
  rt::Collection c;
  std::vector<std::pair<std::string, std::int32_t>> lista;  // key ("" none), value
  const auto posicion = [&](const std::string& clave) -> std::int32_t {
    for (std::size_t i = 0; i < lista.size(); ++i) {
      if (!clave.empty() && rt::UCase(lista[i].first) == rt::UCase(clave)) return static_cast<std::int32_t>(i + 1);
    }
    return 0;
  };
  for (std::int32_t paso = 0; paso < 6000; ++paso) {
    // Few distinct keys, so that adding meets keys in use and removing
    // meets keys that are there.
    const std::string clave = azar() % 7 == 0 ? std::string() : "k" + rt::Str(static_cast<std::int32_t>(azar() % 300));
    const std::int32_t n = c.Count();
    switch (azar() % 5) {
      case 0:
      case 1: {
        const int esperado = posicion(clave) ? rt::kDuplicateKey : 0;
        ASSERT_EQ(faultOf([&] { c.Add(paso, clave); }), esperado) << clave;
        if (!esperado) lista.emplace_back(clave, paso);
        break;
      }
      case 2: {
        if (n == 0) break;
        const std::int32_t antes = static_cast<std::int32_t>(azar() % n) + 1;
        const int esperado = posicion(clave) ? rt::kDuplicateKey : 0;
        ASSERT_EQ(faultOf([&] { c.AddBefore(paso, antes, rt::UCase(clave)); }), esperado) << clave;
        if (!esperado) lista.emplace(lista.begin() + (antes - 1), rt::UCase(clave), paso);
        break;
      }
      case 3: {
        if (n == 0) break;
        const std::int32_t i = static_cast<std::int32_t>(azar() % n) + 1;
        c.Remove(i);
        lista.erase(lista.begin() + (i - 1));
        break;
      }
      default: {
        const std::int32_t i = posicion(clave);
        ASSERT_EQ(faultOf([&] { c.Remove(clave); }), i ? 0 : rt::kInvalidCall) << clave;
        if (i) lista.erase(lista.begin() + (i - 1));
      }
    }
    ASSERT_EQ(c.Count(), static_cast<std::int32_t>(lista.size()));
    if (paso % 50 != 0) continue;
    for (std::int32_t k = 0; k < 300; ++k) {
      const std::string buscada = "K" + rt::Str(k);
      ASSERT_EQ(c.IndexOf(buscada), posicion(buscada)) << "step " << paso << ", " << buscada;
    }
    for (std::size_t i = 0; i < lista.size(); ++i) {
      ASSERT_EQ(c.Item(static_cast<std::int32_t>(i + 1)).toLong(), lista[i].second);
      ASSERT_EQ(c.KeyAt(static_cast<std::int32_t>(i + 1)), lista[i].first);
    }
  }
}

// A copy holds the same items under the same keys, small or indexed, and
// goes its own way afterwards; an object in it is the same object.
TEST(Collection, AssignMakesACopyThatGoesItsOwnWay) {
  for (std::int32_t n : {0, 3, 40}) {
    SCOPED_TRACE(n);
    rt::Collection original;
    auto objeto = rt::Collection::create();
    original.Add(objeto, "objeto");
    for (std::int32_t i = 1; i <= n; ++i) original.Add(i, i % 4 == 0 ? std::string() : "clave_" + rt::Str(i));
    rt::Collection copia;
    copia.Add(std::string("lo que había"), "antes");
    copia.Assign(original);
    ASSERT_EQ(copia.Count(), n + 1);
    EXPECT_FALSE(copia.Exists("antes"));
    EXPECT_EQ(copia.Item("OBJETO").toCollection(), objeto);
    for (std::int32_t i = 1; i <= n; ++i) {
      EXPECT_EQ(copia.Item(i + 1).toLong(), i);
      if (i % 4 != 0) {
        EXPECT_EQ(copia.IndexOf("CLAVE_" + rt::Str(i)), i + 1);
      }
    }
    copia.Add(-1, "solo_en_la_copia");
    copia.Remove(1);
    original.Set("objeto", std::string("cambiado"));
    EXPECT_FALSE(original.Exists("solo_en_la_copia"));
    EXPECT_EQ(original.Count(), n + 1);
    EXPECT_EQ(copia.IndexOf("solo_en_la_copia"), n + 1);
    EXPECT_FALSE(copia.Exists("objeto"));
    copia.Assign(copia);  // a copy of itself changes nothing
    EXPECT_EQ(copia.Count(), n + 1);
  }
}

// A caller that knows where an item should be checks its key there.
TEST(Collection, KeyIsTellsTheKeyAtAPosition) {
  rt::Collection c;
  c.Add(1, "Uno");
  c.Add(2);
  EXPECT_TRUE(c.KeyIs(1, "UNO"));
  EXPECT_FALSE(c.KeyIs(1, "Dos"));
  EXPECT_FALSE(c.KeyIs(2, ""));  // no key is not a key
  EXPECT_FALSE(c.KeyIs(0, "Uno"));
  EXPECT_FALSE(c.KeyIs(3, "Uno"));
}

}  // namespace
