#include "stats/arithmetic.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/failure.h"
#include "support/failure_number.h"

namespace vqr {
namespace {

using test::failureNumberOf;

struct RoundCase {
    long double x;
    std::int32_t rounded;
};

TEST(RoundToInt32Test, RoundsToNearestWithHalvesToEven) {
    const RoundCase cases[] = {
        {2.5L, 2},
        {3.5L, 4},
        {-2.5L, -2},
        {0.5L, 0},
        {1.5L, 2},
        {-0.5L, 0},
        {2.4999999L, 2},
        {2.5000001L, 3},
        {-7.6L, -8},
        {2147483647.4L, 2147483647},
        // A half below the lowest value goes to the even neighbour, which is in range.
        {-2147483648.5L, std::numeric_limits<std::int32_t>::min()},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.x));
        EXPECT_EQ(roundToInt32(c.x), c.rounded);
    }
}

TEST(RoundToInt32Test, FailsWithOverflowOutsideTheRange) {
    const long double cases[] = {2147483647.5L,  // the even neighbour is 2^31
                                 2147483648.0L,
                                 -2147483648.6L,
                                 1e30L,
                                 std::numeric_limits<long double>::infinity(),
                                 -std::numeric_limits<long double>::infinity(),
                                 std::numeric_limits<long double>::quiet_NaN()};
    for (const long double x : cases) {
        SCOPED_TRACE(static_cast<double>(x));
        EXPECT_EQ(failureNumberOf([x] { roundToInt32(x); }), err::Overflow);
    }
}

TEST(RoundedSumTest, KeepsTheSumWhileItFitsAndFailsBeyond) {
    EXPECT_EQ(roundedSum(0, 0.5L), 0);
    EXPECT_EQ(roundedSum(1, 1.5L), 2);  // 2.5 to even
    EXPECT_EQ(roundedSum(2147483000, 647), 2147483647);
    EXPECT_EQ(roundedSum(-2147483000, -648), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(failureNumberOf([] { roundedSum(2147483647, 1); }), err::Overflow);
    EXPECT_EQ(failureNumberOf([] { roundedSum(-2147483647, -2); }), err::Overflow);
}

TEST(QuotientTest, DivisionByZeroFailsByItsDividend) {
    EXPECT_EQ(quotient(1000, 400), 2.5L);
    EXPECT_EQ(quotient(-5, 2), -2.5L);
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
    EXPECT_EQ(failureNumberOf([] { percentage(7, 0); }), err::DivisionByZero);
    EXPECT_EQ(failureNumberOf([] { percentage(0, 0); }), err::Overflow);
}

}  // namespace
}  // namespace vqr
