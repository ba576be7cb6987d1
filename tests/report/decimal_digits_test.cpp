#include "report/decimal_digits.h"

#include <gtest/gtest.h>

#include <bit>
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
        {1.0 / 3.0, "3333333333333333", 0},
        {2.0 / 3.0, "6666666666666666", 0},
    };
    for (const DigitsCase& c : cases) {
        SCOPED_TRACE(c.value);
        const DecimalDigits number = decimalDigitsOf(c.value);
        EXPECT_EQ(number.digits, c.digits);
        EXPECT_EQ(number.pointPosition, c.pointPosition);
    }
}

TEST(DecimalDigitsTest, RoundingCarriesIntoANewLeadingDigit) {
    const DecimalDigits rounded = roundedToPlaces(decimalDigitsOf(std::uint64_t{99995}), -1);
    EXPECT_EQ(rounded.digits, "1");
    EXPECT_EQ(rounded.pointPosition, 6);
    EXPECT_EQ(integerDigits(rounded), "100000");

    const DecimalDigits small = roundedToPlaces(decimalDigitsOf(0.0096), 2);
    EXPECT_EQ(small.digits, "1");
    EXPECT_EQ(small.pointPosition, -1);
    EXPECT_EQ(integerDigits(small), "");
    EXPECT_EQ(fractionDigits(small, 3), "010");
}

TEST(DecimalDigitsTest, DigitsBeyondTheFirstKeptPlaceOnlyDecideTheHalf) {
    const DecimalDigits gone = roundedToPlaces(decimalDigitsOf(0.0004), 1);
    EXPECT_TRUE(gone.digits.empty());
    EXPECT_EQ(fractionDigits(gone, 2), "00");
    EXPECT_TRUE(roundedToPlaces(decimalDigitsOf(0.05), 0).digits.empty());
    EXPECT_EQ(integerDigits(roundedToPlaces(decimalDigitsOf(0.5), 0)), "1");
}

}  // namespace
}  // namespace vqr
