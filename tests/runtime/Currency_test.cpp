/*
 * Checks decimal money arithmetic held as a 64-bit count of ten-thousandths, so 12.5 is raw
 * 125000. Text goes in through parse and is compared both as the raw count and as written back.
 * Failures are observed as fault numbers through faultOf, which gives 0 when nothing is raised.
 */
#include "runtime/Currency.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

#include "runtime/Fault.h"

namespace {

using quarnel::test::faultOf;

using rt::Currency;

TEST(Currency, ParsesAndWritesPlainText) {
  struct Case {
    const char* text;
    std::int64_t raw;
    const char* back;
  };
  // clang-format off
  const Case cases[] = {
      {"0", 0, "0"},           {"12.5", 125000, "12.5"},   {"-0.0001", -1, "-0.0001"},
      {" 7 ", 70000, "7"},     {"+3.25", 32500, "3.25"},   {"0.00005", 0, "0"},
      {"0.00015", 2, "0.0002"}, {"922337203685477.5807", INT64_MAX, "922337203685477.5807"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const Currency v = Currency::parse(c.text);
    EXPECT_EQ(v.raw(), c.raw) << c.text;
    EXPECT_EQ(v.toString(), c.back) << c.text;
  }
  EXPECT_EQ(Currency::parse("12.5").toFixed4(), "12.5000");
  EXPECT_EQ(Currency::parse("-0.5").toFixed4(), "-0.5000");
}

TEST(Currency, BadTextIsTypeMismatchAndTooLargeIsOverflow) {
  EXPECT_EQ(faultOf([] { Currency::parse("abc"); }), rt::kTypeMismatch);
  EXPECT_EQ(faultOf([] { Currency::parse(""); }), rt::kTypeMismatch);
  EXPECT_EQ(faultOf([] { Currency::parse("1,5"); }), rt::kTypeMismatch);
  EXPECT_EQ(faultOf([] { Currency::parse("922337203685478"); }), rt::kOverflow);
}

TEST(Currency, ArithmeticOverflowIsFault6) {
  EXPECT_EQ(faultOf([] { Currency::max() + Currency::fromRaw(1); }), rt::kOverflow);
  EXPECT_EQ(faultOf([] { Currency::min() - Currency::fromRaw(1); }), rt::kOverflow);
  // The lowest value has no positive counterpart in 64 bits, so even a negation can overflow.
  EXPECT_EQ(faultOf([] { -Currency::min(); }), rt::kOverflow);
  EXPECT_EQ(faultOf([] { Currency::fromLong(922337203685478LL); }), rt::kOverflow);
  EXPECT_EQ(faultOf([] { Currency::fromDouble(1e300); }), rt::kOverflow);
  EXPECT_EQ(faultOf([] { Currency::max() * Currency::fromLong(2); }), rt::kOverflow);
}

TEST(Currency, ProductsRoundHalfToEven) {
  // The raw product is 1 * 5000 / 10000 = 0.5, a tie that goes to 0; the next line gives 1.5,
  // which goes to 2.
  EXPECT_EQ((Currency::parse("0.0001") * Currency::parse("0.5")).raw(), 0);
  EXPECT_EQ((Currency::parse("0.0003") * Currency::parse("0.5")).raw(), 2);
  EXPECT_EQ((Currency::parse("4845") * Currency::parse("50")).toString(), "242250");
  EXPECT_EQ(Currency::fromDouble(2.5).roundToLong(), 2);
  EXPECT_EQ(Currency::fromDouble(3.5).roundToLong(), 4);
  EXPECT_EQ(Currency::fromDouble(-2.5).roundToLong(), -2);
  EXPECT_DOUBLE_EQ(Currency::fromLong(1) / Currency::fromLong(4), 0.25);
}

}  // namespace
