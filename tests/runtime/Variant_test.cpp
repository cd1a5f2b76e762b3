/*
 * Checks what a Variant gives for each type asked of it, and which fault comes when the conversion
 * is impossible. faultOf runs a lambda and gives the fault it raised, so that failures are
 * compared like values. Numbers and text are converted, while an object is held by shared
 * reference.
 */
#include "runtime/Variant.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

#include "runtime/Collection.h"
#include "runtime/Fault.h"

namespace {

using quarnel::test::faultOf;

TEST(Variant, ConversionsBetweenNumbersAndText) {
  EXPECT_EQ(rt::Variant(std::int32_t{42}).toString(), "42");
  EXPECT_EQ(rt::Variant(rt::Currency::parse("12.5")).toString(), "12.5");
  EXPECT_EQ(rt::Variant(true).toString(), "True");
  EXPECT_EQ(rt::Variant().toString(), "");
  EXPECT_EQ(rt::Variant("12.5").toCurrency(), rt::Currency::parse("12.5"));
  EXPECT_EQ(rt::Variant(" 2.5 ").toLong(), 2);  // half to even
  EXPECT_EQ(rt::Variant("3.5").toInteger(), 4);
  // As a number True is -1, not 1.
  EXPECT_EQ(rt::Variant(true).toLong(), -1);
  EXPECT_TRUE(rt::Variant("true").toBool());
  EXPECT_FALSE(rt::Variant("0").toBool());
  EXPECT_EQ(rt::Variant().toLong(), 0);
  EXPECT_DOUBLE_EQ(rt::Variant("1e3").toDouble(), 1000.0);
}

TEST(Variant, ImpossibleConversionsFault) {
  EXPECT_EQ(faultOf([] { rt::Variant("abc").toLong(); }), rt::kTypeMismatch);
  // Empty text is no number and faults, whereas a Variant with no content gives 0.
  EXPECT_EQ(faultOf([] { rt::Variant("").toDouble(); }), rt::kTypeMismatch);
  EXPECT_EQ(faultOf([] { rt::Variant(std::int32_t{40000}).toInteger(); }), rt::kOverflow);
  // 1e10 reads as a number but exceeds 2147483647, hence overflow and not a type mismatch.
  EXPECT_EQ(faultOf([] { rt::Variant("1e10").toLong(); }), rt::kOverflow);
  EXPECT_EQ(faultOf([] { rt::Variant("x").toCollection(); }), rt::kTypeMismatch);
  EXPECT_EQ(faultOf([] { rt::Variant(std::int32_t{1}).toObject(); }), rt::kObjectRequired);
  EXPECT_EQ(faultOf([] { rt::Variant(rt::Collection::create()).toString(); }), rt::kTypeMismatch);
}

TEST(Variant, HoldsSharedReferences) {
  auto c = rt::Collection::create();
  rt::Variant v(c);
  EXPECT_TRUE(v.isObject());
  EXPECT_EQ(v.toCollection(), c);
  // The copy refers to the same collection, so an Add through it shows in c.
  rt::Variant copy = v;
  copy.toCollection()->Add("x");
  EXPECT_EQ(c->Count(), 1);
}

}  // namespace
