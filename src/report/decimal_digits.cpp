#include "report/decimal_digits.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace vqr {

namespace {

// The digits of `text` (at most `capacity`; the first not 0 unless all are), with the point after
// `pointPosition` of them.
DecimalDigits digitsOf(std::string_view text, int pointPosition) {
    DecimalDigits number;
    const std::size_t last = text.find_last_not_of('0');
    text = text.substr(0, last == std::string_view::npos ? 0 : last + 1);
    std::copy(text.begin(), text.end(), number.digits.begin());
    number.count = static_cast<int>(text.size());
    number.pointPosition = number.count == 0 ? 0 : pointPosition;
    return number;
}

// Keeps the first `keep` digits, going up by one when the first dropped digit is 5 or more and
// carrying to the left; a carry out of the first digit makes a new leading 1.
DecimalDigits roundedToKeep(const DecimalDigits& number, int keep) {
    if (keep >= number.count) {
        return number;
    }
    if (keep < 0) {
        return {};
    }
    DecimalDigits rounded = number;
    rounded.count = keep;
    if (number.digits[static_cast<std::size_t>(keep)] >= '5') {
        while (rounded.count > 0 &&
               rounded.digits[static_cast<std::size_t>(rounded.count - 1)] == '9') {
            --rounded.count;  // a 9 that carries becomes a trailing zero, which is dropped
        }
        if (rounded.count == 0) {
            rounded.digits[0] = '1';
            rounded.count = 1;
            ++rounded.pointPosition;
        } else {
            ++rounded.digits[static_cast<std::size_t>(rounded.count - 1)];
        }
    }
    while (rounded.count > 0 &&
           rounded.digits[static_cast<std::size_t>(rounded.count - 1)] == '0') {
        --rounded.count;
    }
    if (rounded.count == 0) {
        rounded.pointPosition = 0;
    }
    return rounded;
}

// Enough digits for the exact expansion of every double (none has more than 767).
constexpr int maxPrecision = 780;

// The digits after the point in the exact decimal expansion of a finite double: as many as the
// binary places of its lowest set bit.
int exactDecimalPlaces(double magnitude) {
    constexpr int significandBits = std::numeric_limits<double>::digits;
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);  // in [0.5, 1)
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, significandBits));
    const int lowestBit = exponent - significandBits + std::countr_zero(significand);
    return lowestBit < 0 ? -lowestBit : 0;
}

// A double in scientific form: `precision` + 1 digits, correctly rounded by the library (so
// exact once the precision covers the whole expansion), and the power of ten of the first.
struct Scientific {
    std::array<char, maxPrecision + 16> text;
    std::string_view digits;  // without the point
    int exponent = 0;
};

void writeScientific(double magnitude, int precision, Scientific& out) {
    const auto [end, error] = std::to_chars(out.text.data(), out.text.data() + out.text.size(),
                                            magnitude, std::chars_format::scientific, precision);
    if (error != std::errc()) {
        std::abort();  // the buffer has room for every precision asked for
    }
    // The text is "d.ddd...e+xx" (precision is above 0): the first digit, the point, the other
    // digits, the exponent. The first digit moves onto the point to join the others.
    char* first = out.text.data() + 1;
    first[0] = first[-1];
    out.digits = std::string_view(first, static_cast<std::size_t>(precision + 1));
    const char* exponentText = first + precision + 2;
    if (*exponentText == '+') {
        ++exponentText;
    }
    std::from_chars(exponentText, end, out.exponent);
}

}  // namespace

DecimalDigits decimalDigitsOf(std::uint64_t magnitude) {
    std::array<char, DecimalDigits::capacity> text;
    const auto written = std::to_chars(text.data(), text.data() + text.size(), magnitude);
    const auto length = static_cast<std::size_t>(written.ptr - text.data());
    return digitsOf(std::string_view(text.data(), length), static_cast<int>(length));
}

DecimalDigits decimalDigitsOf(double value) {
    constexpr int keptDigits = 16;
    // Rounding half up at the 16th digit needs the exact 17th. 25 correctly rounded digits show
    // it unless a carry may have reached it, which leaves digits 18 to 25 all zero; only then
    // is the whole exact expansion written.
    constexpr int quickPrecision = 24;
    const double magnitude = std::fabs(value);
    if (magnitude == 0) {
        return {};
    }
    Scientific scientific;
    writeScientific(magnitude, quickPrecision, scientific);
    if (scientific.digits.find_first_not_of('0', keptDigits + 1) == std::string_view::npos) {
        // The exponent written is the exact one or, after a carry, one more; an expansion that
        // 25 digits hold was written exactly already.
        const int exactPrecision = scientific.exponent + exactDecimalPlaces(magnitude);
        if (exactPrecision > quickPrecision) {
            writeScientific(magnitude, std::min(exactPrecision, maxPrecision), scientific);
        }
    }
    const DecimalDigits seventeen =
        digitsOf(scientific.digits.substr(0, keptDigits + 1), scientific.exponent + 1);
    return roundedToSignificant(seventeen, keptDigits);
}

DecimalDigits roundedToPlaces(const DecimalDigits& number, int places) {
    return roundedToKeep(number, number.pointPosition + places);
}

DecimalDigits roundedToSignificant(const DecimalDigits& number, int count) {
    return roundedToKeep(number, count);
}

}  // namespace vqr
