// The integer-arithmetic ways of writing fields against the library's exact decimal expansion,
// over many values of the kinds the report shows and values near rounding halves.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "report/decimal_digits.h"
#include "report/field_format.h"

namespace vqr {
namespace {

constexpr std::array formats{tableFigure,           percentFigure,        realmsFigure,
                             summaryNetWorthFigure, summaryRegionsFigure, summaryScoreFigure,
                             summaryRealmsTotal};

// The field text laid out from exact digits; nothing for the exponent form (its digits come
// from the same decimalDigitsOf whichever way the field is written).
std::optional<std::string> referenceText(const FieldFormat& format, bool negative,
                                         const DecimalDigits& magnitude) {
    // Rounding comes before the layout because a carry can add an integer digit and so change the
    // grouping and the fit: 999.96 with one decimal becomes 1000.0.
    const DecimalDigits rounded = roundedToPlaces(magnitude, format.decimals);
    const std::string digits = integerDigits(rounded);
    std::string integerPart;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits from it to the end are a multiple of three:
        // in 1234567 at i = 1 (six left) and i = 4 (three left). The test for i > 0 keeps 123456
        // from starting with one.
        if (format.grouped && i > 0 && (digits.size() - i) % 3 == 0) {
            integerPart.push_back(',');
        }
        integerPart.push_back(digits[i]);
    }
    const int needed = static_cast<int>(integerPart.size()) + (negative ? 1 : 0);
    const int excess = needed - format.integerPositions;
    // Up to four places too many keep the plain digits after a "%"; from five on the exponent form
    // takes over. In a field of two places, 999999 is four over and 1234567 is five over.
    if (excess >= 5) {
        return std::nullopt;
    }
    // A value below one shows its zero only where a place is left for it. With three integer
    // positions, -0.5 needs one for the sign, so one blank, the sign and the zero fill the field.
    const bool zeroShown = integerPart.empty() && needed < format.integerPositions;
    std::string text = excess > 0
                           ? "%"
                           : std::string(static_cast<std::size_t>(format.integerPositions - needed -
                                                                  (zeroShown ? 1 : 0)),
                                         ' ');
    // The sign comes from the value before rounding, so -0.04 with one decimal gives "-0.0".
    text += negative ? "-" : "";
    text += zeroShown ? "0" : integerPart;
    if (format.decimals > 0) {
        text += "." + fractionDigits(rounded, format.decimals);
    }
    return text;
}

// The digits read as a fraction scaled by the point position: 17.25 appears as 0.1725e2.
std::string described(const DecimalDigits& number) {
    return "0." + number.digits + "e" + std::to_string(number.pointPosition);
}

// Compares the digits first, then the text in each format. It stops at the first difference, so
// that one wrong value gives one failure message.
void expectAgreement(double value) {
    const DecimalDigits exact = exactDecimalDigitsOf(value);
    const DecimalDigits quick = decimalDigitsOf(value);
    if (quick.digits != exact.digits || quick.pointPosition != exact.pointPosition) {
        ADD_FAILURE() << std::hexfloat << value << ": " << described(quick) << " instead of "
                      << described(exact);
        return;
    }
    for (const FieldFormat& format : formats) {
        const std::optional<std::string> expected = referenceText(format, value < 0, exact);
        const std::string text = renderField(format, value);
        // Without a reference text only the D that marks a double's exponent is looked for; the
        // integer overload looks for an E.
        if (expected ? text != *expected : text.find('D') == std::string::npos) {
            ADD_FAILURE() << std::hexfloat << value << " in a field of " << format.integerPositions
                          << "." << format.decimals << ": \"" << text << "\" instead of \""
                          << expected.value_or("exponent form") << "\"";
            return;
        }
    }
}

void expectAgreement(std::int32_t value) {
    // Negating in unsigned 64-bit arithmetic keeps the lowest value in range: -2147483648 converts
    // to 2^64 - 2^31, and zero minus that wraps to 2^31.
    const auto magnitude = value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                     : static_cast<std::uint64_t>(value);
    for (const FieldFormat& format : formats) {
        const std::optional<std::string> expected =
            referenceText(format, value < 0, decimalDigitsOf(magnitude));
        const std::string text = renderField(format, value);
        if (expected ? text != *expected : text.find('E') == std::string::npos) {
            ADD_FAILURE() << value << " in a field of " << format.integerPositions << "."
                          << format.decimals << ": \"" << text << "\"";
            return;
        }
    }
}

constexpr int draws = 200'000;

TEST(FieldFastPathTest, DoublesOfEveryMagnitudeAgreeWithTheExactExpansion) {
    std::mt19937_64 random(20261222);
    std::uniform_real_distribution<double> powerOfTen(-5.0, 21.0);
    for (int i = 0; i < draws; ++i) {
        // Drawing the exponent rather than the value gives each power of ten an equal share; a
        // uniform draw of values would rarely reach below one.
        const double value = std::pow(10.0, powerOfTen(random));
        expectAgreement(i % 2 == 0 ? value : -value);
    }
}

TEST(FieldFastPathTest, ShortDecimalsNearRoundingHalvesAgree) {
    // n / 10^k and its neighbouring doubles: the values whose digits end in a 5 or sit just
    // beside one, where a wrong 16th or 17th digit would change the rounding.
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::int64_t> numerator(-2'000'000'000'000, 2'000'000'000'000);
    std::uniform_int_distribution<int> places(0, 12);
    for (int i = 0; i < draws; ++i) {
        // The divisor 2^(i % 40) varies the length, and the last step makes the final digit a 5:
        // 1234 at i = 1 gives 617, then 6175, and over 10^2 that is 61.75. The result stays below
        // 2^53, so its conversion to double is exact.
        const std::int64_t n = numerator(random) / (std::int64_t{1} << (i % 40)) * 10 + 5;
        const double value = static_cast<double>(n) / std::pow(10.0, places(random));
        expectAgreement(value);
        expectAgreement(std::nextafter(value, 0.0));
        // Twice the value lies farther from zero for either sign, so this is the outer neighbour
        // and the line before gives the inner one.
        expectAgreement(std::nextafter(value, value * 2));
    }
}

TEST(FieldFastPathTest, PercentagesAndQuotientsOfIntegersAgree) {
    std::mt19937_64 random(42);
    std::uniform_int_distribution<std::int32_t> part(0, std::numeric_limits<std::int32_t>::max());
    for (int i = 0; i < draws; ++i) {
        // The shift spreads the wholes over all sizes and can reach zero, which the next two lines
        // must not divide by.
        const std::int32_t whole = part(random) >> (i % 31);
        const std::int32_t share = whole == 0 ? 0 : part(random) % whole;
        expectAgreement(whole == 0 ? 0.0 : share * 100.0 / whole);
        expectAgreement(static_cast<double>(whole) / (i % 255 + 1));
    }
}

TEST(FieldFastPathTest, AnyBitPatternAgrees) {
    std::mt19937_64 random(99);
    for (int i = 0; i < draws; ++i) {
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        // Random bits also form infinities and NaNs, which have no decimal digits to compare.
        if (std::isfinite(value)) {
            expectAgreement(value);
        }
    }
    // Two powers of two with the double just below each, and values at rounding halves: 9.5
    // becomes 10 without decimals, 99.95 becomes 100.0 with one.
    for (const double edge : {0.0, -0.0, 0x1p-8, std::nextafter(0x1p-8, 0.0), 0x1p64,
                              std::nextafter(0x1p64, 0.0), 0.5, 0.05, 0.95, 99.95, 9.5}) {
        expectAgreement(edge);
        expectAgreement(-edge);
    }
}

TEST(FieldFastPathTest, EveryInt32AgreesOverASpread) {
    std::mt19937 random(5);
    for (int i = 0; i < draws; ++i) {
        const auto value = static_cast<std::int32_t>(random());
        // The shift keeps the sign and shortens the number, at 31 down to 0 or -1, so short
        // figures are drawn as often as long ones.
        expectAgreement(static_cast<std::int32_t>(value >> (i % 32)));
    }
    for (const std::int32_t edge :
         {0, 1, -1, 999, -999, 1000, -1000, 99'999, -99'999,
          std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}) {
        expectAgreement(edge);
    }
}

}  // namespace
}  // namespace vqr
