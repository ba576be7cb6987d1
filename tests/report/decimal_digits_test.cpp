#include "report/decimal_digits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <string>

namespace vqr {
namespace {

struct DigitsCase {
    double value;
    std::string digits;
    int pointPosition;
};

TEST(DecimalDigitsTest, DoublesRoundHalfUpAtTheSixteenthDigitOfTheirExactValue) {
    const DigitsCase cases[] = {
        {0.0, "", 0},
        {-0.0, "", 0},
        {100.0, "1", 3},
        {0.5, "5", 0},
        {-17.25, "1725", 2},
        {12.35, "1235", 2},
        {0.001, "1", -2},
        // Exactly 8.0000195428577764999999999418...: its 17th digit is 4, so it rounds down,
        // although printing it with 25 digits shows ...7765 followed by zeros.
        {std::bit_cast<double>(std::uint64_t{0x402000028fbfdebb}), "8000019542857776", 1},
        // Exactly 17 digits, the last a 5: the half goes up.
        {1234567890123456.5, "1234567890123457", 16},
        {1.0 / 3.0, "3333333333333333", 0},
        {2.0 / 3.0, "6666666666666666", 0},
        // Sixteen nines, then a 5 or more: the carry makes a new leading digit.
        {1e-6, "1", -5},
        {1e24, "1", 25},
        {0x1p64, "1844674407370955", 20},
        {DBL_MAX, "1797693134862316", 309},
        // The smallest doubles have hundreds of exact digits; the first 17 decide.
        {DBL_TRUE_MIN, "4940656458412465", -323},
        {DBL_MIN, "2225073858507201", -307},
    };
    for (const DigitsCase& c : cases) {
        SCOPED_TRACE(c.value);
        const DecimalDigits number = decimalDigitsOf(c.value);
        EXPECT_EQ(number.significant(), c.digits);
        EXPECT_EQ(number.pointPosition, c.pointPosition);
    }
}

TEST(DecimalDigitsTest, IntegersKeepEveryDigit) {
    const DecimalDigits zero = decimalDigitsOf(std::uint64_t{0});
    EXPECT_EQ(zero.significant(), "");
    EXPECT_EQ(zero.pointPosition, 0);
    const DecimalDigits largest = decimalDigitsOf(UINT64_MAX);
    EXPECT_EQ(largest.significant(), "18446744073709551615");
    EXPECT_EQ(largest.pointPosition, 20);
    const DecimalDigits round = decimalDigitsOf(std::uint64_t{1200});
    EXPECT_EQ(round.significant(), "12");
    EXPECT_EQ(round.pointPosition, 4);
}

// The digits at `count` places from `first` on, as digitAt gives them.
std::string digitsFrom(const DecimalDigits& number, int first, int count) {
    std::string digits;
    for (int index = first; index < first + count; ++index) {
        digits.push_back(number.digitAt(index));
    }
    return digits;
}

TEST(DecimalDigitsTest, RoundingCarriesIntoANewLeadingDigit) {
    const DecimalDigits rounded = roundedToPlaces(decimalDigitsOf(std::uint64_t{99995}), -1);
    EXPECT_EQ(rounded.significant(), "1");
    EXPECT_EQ(rounded.pointPosition, 6);
    EXPECT_EQ(digitsFrom(rounded, 0, rounded.pointPosition), "100000");

    const DecimalDigits small = roundedToPlaces(decimalDigitsOf(0.0096), 2);
    EXPECT_EQ(small.significant(), "1");
    EXPECT_EQ(small.pointPosition, -1);
    EXPECT_EQ(digitsFrom(small, small.pointPosition, 3), "010") << "the first three decimals";
}

TEST(DecimalDigitsTest, DigitsBeyondTheFirstKeptPlaceOnlyDecideTheHalf) {
    const DecimalDigits gone = roundedToPlaces(decimalDigitsOf(0.0004), 1);
    EXPECT_EQ(gone.count, 0);
    EXPECT_EQ(digitsFrom(gone, gone.pointPosition, 2), "00");
    EXPECT_EQ(roundedToPlaces(decimalDigitsOf(0.05), 0).count, 0);
    const DecimalDigits half = roundedToPlaces(decimalDigitsOf(0.5), 0);
    EXPECT_EQ(half.significant(), "1");
    EXPECT_EQ(half.pointPosition, 1);
    const DecimalDigits kept = roundedToSignificant(decimalDigitsOf(std::uint64_t{12345}), 4);
    EXPECT_EQ(kept.significant(), "1235");
    EXPECT_EQ(kept.pointPosition, 5);
}

}  // namespace
}  // namespace vqr
