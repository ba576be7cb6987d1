#include "stats/arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/failure.h"
#include "support/failure_number.h"

namespace vqr {
namespace {

using test::failureNumberOf;

struct RoundCase {
    double x;
    std::int32_t rounded;
};

TEST(RoundToInt32Test, RoundsToNearestWithHalvesToEven) {
    const RoundCase cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {0.5, 0},
        {1.5, 2},
        {-0.5, 0},
        {2.4999999, 2},
        {2.5000001, 3},
        {-7.6, -8},
        {2147483647.4, 2147483647},
        // A half below the lowest value goes to the even neighbour, which is in range.
        {-2147483648.5, std::numeric_limits<std::int32_t>::min()},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(roundToInt32(c.x), c.rounded);
    }
}

TEST(RoundToInt32Test, FailsWithOverflowOutsideTheRange) {
    const Extended cases[] = {2147483647.5,  // the even neighbour is 2^31
                              2147483648.0, -2147483648.6, 1e30,
                              // Far beyond any double, as a quotient over a tiny figure can be.
                              Extended::fromParts({false, 2000, std::uint64_t{1} << 63}),
                              Extended::fromParts({true, 2000, std::uint64_t{1} << 63})};
    for (const Extended& x : cases) {
        SCOPED_TRACE(x.toDouble());
        EXPECT_EQ(failureNumberOf([x] { roundToInt32(x); }), err::Overflow);
    }
}

TEST(RoundedSumTest, KeepsTheSumWhileItFitsAndFailsBeyond) {
    EXPECT_EQ(roundedSum(0, 0.5), 0);
    EXPECT_EQ(roundedSum(1, 1.5), 2);  // 2.5 to even
    EXPECT_EQ(roundedSum(2147483000, 647), 2147483647);
    EXPECT_EQ(roundedSum(-2147483000, -648), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(failureNumberOf([] { roundedSum(2147483647, 1); }), err::Overflow);
    EXPECT_EQ(failureNumberOf([] { roundedSum(-2147483647, -2); }), err::Overflow);
}

TEST(QuotientTest, DivisionByZeroFailsByItsDividend) {
    EXPECT_EQ(quotient(1000, 400), Extended(2.5));
    EXPECT_EQ(quotient(-5, 2), Extended(-2.5));
    EXPECT_EQ(failureNumberOf([] { quotient(5, 0); }), err::DivisionByZero);
    EXPECT_EQ(failureNumberOf([] { quotient(-5, 0); }), err::DivisionByZero);
    EXPECT_EQ(failureNumberOf([] { quotient(0, 0); }), err::Overflow);
}

TEST(PercentageTest, QuotientThenProductRoundedOnceToADouble) {
    // Worked in doubles, 1 / 3 * 100 gives 33.33333333333333; the extended quotient gives the
    // double nearest to 100 / 3.
    EXPECT_EQ(percentage(1, 3), 100.0 / 3.0);
    EXPECT_NE(percentage(1, 3), 1.0 / 3.0 * 100.0);
    EXPECT_EQ(percentage(-1, 8), -12.5);
    // Zero over a negative whole keeps the quotient's sign: -0, as in IEEE arithmetic.
    EXPECT_TRUE(std::signbit(percentage(0, -8)));
    EXPECT_FALSE(std::signbit(percentage(0, 8)));
    EXPECT_EQ(failureNumberOf([] { percentage(7, 0); }), err::DivisionByZero);
    EXPECT_EQ(failureNumberOf([] { percentage(0, 0); }), err::Overflow);
}

}  // namespace
}  // namespace vqr
