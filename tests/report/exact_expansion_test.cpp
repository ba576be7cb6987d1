#include "report/exact_expansion.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace vqr {
namespace {

struct LeadingCase {
    double magnitude;
    std::string digits;
    int pointPosition;
};

TEST(ExactExpansionTest, GivesTheFirstSeventeenSignificantDigitsTruncated) {
    const LeadingCase cases[] = {
        {0.5, "5", 0},
        // 0.1000000000000000055...: the 18th digit would round up, but it is cut off.
        {0.1, "1", 0},
        // 0.66666666666666662965...: truncated, not rounded.
        {2.0 / 3.0, "66666666666666662", 0},
        {12.345, "12345", 2},
        {123456789.0, "123456789", 9},
        // Whole numbers of more than 64 bits, written out group by group.
        {0x1p64, "18446744073709551", 20},
        {1e22, "1", 23},
        {0x1p1023, "89884656743115795", 308},
        // Fractions of hundreds of bits: zeros before the first digit only move the point.
        {DBL_MIN, "22250738585072013", -307},
        {DBL_TRUE_MIN, "49406564584124654", -323},
    };
    for (const LeadingCase& c : cases) {
        SCOPED_TRACE(c.magnitude);
        const DecimalDigits leading = leadingDigitsOf(c.magnitude);
        EXPECT_EQ(leading.significant(), c.digits);
        EXPECT_EQ(leading.pointPosition, c.pointPosition);
    }
}

// The first 17 significant digits of `magnitude`'s exact decimal expansion, truncated, as the
// library writes the expansion out in full.
LeadingCase exactLeading(double magnitude) {
    std::array<char, 1200> text{};
    // 1100 digits hold the whole expansion of every double.
    const auto written = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                       std::chars_format::scientific, 1100);
    const std::string all(text.data(), written.ptr);
    const std::size_t e = all.find('e');
    std::string digits = all.substr(0, 1) + all.substr(2, e - 2);
    digits.resize(17);
    digits.erase(digits.find_last_not_of('0') + 1);
    return {magnitude, digits, std::stoi(all.substr(e + 1)) + 1};
}

// Figures and percentages (below 2^64, at most 64 bits of fraction) are expanded without many
// limbs; around that domain's edges and far outside it, the digits stay the exact ones.
TEST(ExactExpansionTest, AgreesWithTheExactExpansionEverywhere) {
    std::vector<double> values = {0x1p64,
                                  std::nextafter(0x1p64, 0.0),
                                  0x1p63,
                                  0x1p-11,
                                  std::nextafter(0x1p-11, 0.0),
                                  0x1.fffffffffffffp-12,
                                  0x1p-64,
                                  100.0 / 3.0,
                                  99.95,
                                  0.05,
                                  1.0 - 0x1p-53,
                                  2147483647.0};
    std::mt19937_64 random(20270102);
    // A double of a random significand and an exponent field in [low, high].
    const auto withExponent = [&](std::uint64_t low, std::uint64_t high) {
        const std::uint64_t significand = random() & ((std::uint64_t{1} << 52) - 1);
        return std::bit_cast<double>(significand | (low + random() % (high - low + 1)) << 52);
    };
    for (int i = 0; i < 20000; ++i) {
        values.push_back(withExponent(1, 2046));               // any finite double
        values.push_back(withExponent(1023 - 13, 1023 + 65));  // around 2^-12 .. 2^65
        // A percentage as a report computes them.
        values.push_back(static_cast<double>(random() % 1000000) /
                         static_cast<double>(random() % 999999 + 1) * 100.0);
    }
    for (const double magnitude : values) {
        const LeadingCase expected = exactLeading(magnitude);
        const DecimalDigits leading = leadingDigitsOf(magnitude);
        ASSERT_EQ(leading.significant(), expected.digits) << magnitude;
        ASSERT_EQ(leading.pointPosition, expected.pointPosition) << magnitude;
    }
}

}  // namespace
}  // namespace vqr
