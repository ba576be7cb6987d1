#include "report/decimal_digits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

namespace vqr {

namespace {

void stripTrailingZeros(DecimalDigits& number) {
    const std::size_t last = number.digits.find_last_not_of('0');
    number.digits.erase(last == std::string::npos ? 0 : last + 1);
    if (number.digits.empty()) {
        number.pointPosition = 0;
    }
}

// Adds one unit in the last digit, carrying to the left; a carry out of the first digit makes
// a new leading 1.
void incrementLastDigit(DecimalDigits& number) {
    std::size_t position = number.digits.size();
    while (position > 0 && number.digits[position - 1] == '9') {
        number.digits[--position] = '0';
    }
    if (position == 0) {
        number.digits.insert(number.digits.begin(), '1');
        ++number.pointPosition;
    } else {
        ++number.digits[position - 1];
    }
}

// Keeps the first `keep` digits, going up by one when the first dropped digit is 5 or more.
DecimalDigits roundedToKeep(const DecimalDigits& number, int keep) {
    if (keep >= static_cast<int>(number.digits.size())) {
        return number;
    }
    if (keep < 0) {
        return {};
    }
    DecimalDigits rounded{number.digits.substr(0, static_cast<std::size_t>(keep)),
                          number.pointPosition};
    if (number.digits[static_cast<std::size_t>(keep)] >= '5') {
        incrementLastDigit(rounded);
    }
    stripTrailingZeros(rounded);
    return rounded;
}

// Enough digits for the exact expansion of every double (none has more than 767).
constexpr int maxPrecision = 780;

// A double in scientific form: `precision` + 1 digits, correctly rounded by the library (so
// exact once the precision covers the whole expansion), and its decimal exponent.
struct Scientific {
    std::array<char, maxPrecision + 1> digits;
    int count;
    int exponent;
};

void writeScientific(double magnitude, int precision, Scientific& out) {
    std::array<char, maxPrecision + 16> text;
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                            std::chars_format::scientific, precision);
    if (error != std::errc()) {
        std::abort();  // the buffer has room for every precision asked for
    }
    // The text is "d.ddd...e+xx": the first digit, the point, the other digits, the exponent.
    out.count = precision + 1;
    out.digits[0] = text[0];
    std::memcpy(out.digits.data() + 1, text.data() + 2, static_cast<std::size_t>(precision));
    const char* exponentText = text.data() + precision + 3;
    if (*exponentText == '+') {
        ++exponentText;
    }
    std::from_chars(exponentText, end, out.exponent);
}

}  // namespace

DecimalDigits decimalDigitsOf(std::uint64_t magnitude) {
    DecimalDigits number{std::to_string(magnitude), 0};
    number.pointPosition = static_cast<int>(number.digits.size());
    if (magnitude == 0) {
        number.digits.clear();
    }
    stripTrailingZeros(number);
    return number;
}

DecimalDigits decimalDigitsOf(double value) {
    constexpr int keptDigits = 16;
    // 25 correctly rounded digits show the exact 17th digit unless a carry may have reached it,
    // which leaves digits 18 to 25 all zero; only then is the whole exact expansion written.
    constexpr int quickPrecision = 24;
    const double magnitude = std::fabs(value);
    if (magnitude == 0) {
        return {};
    }
    Scientific scientific;
    writeScientific(magnitude, quickPrecision, scientific);
    const auto beyond = scientific.digits.begin() + keptDigits + 1;
    if (std::all_of(beyond, scientific.digits.begin() + scientific.count,
                    [](char digit) { return digit == '0'; })) {
        writeScientific(magnitude, maxPrecision, scientific);
    }
    DecimalDigits number{std::string(scientific.digits.data(), keptDigits),
                         scientific.exponent + 1};
    if (scientific.digits[keptDigits] >= '5') {
        incrementLastDigit(number);
    }
    stripTrailingZeros(number);
    return number;
}

DecimalDigits roundedToPlaces(const DecimalDigits& number, int places) {
    return roundedToKeep(number, number.pointPosition + places);
}

DecimalDigits roundedToSignificant(const DecimalDigits& number, int count) {
    return roundedToKeep(number, count);
}

std::string integerDigits(const DecimalDigits& number) {
    if (number.pointPosition <= 0) {
        return {};
    }
    std::string digits = number.digits.substr(0, static_cast<std::size_t>(number.pointPosition));
    digits.resize(static_cast<std::size_t>(number.pointPosition), '0');
    return digits;
}

std::string fractionDigits(const DecimalDigits& number, int places) {
    std::string digits;
    digits.reserve(static_cast<std::size_t>(places));
    for (int place = 1; place <= places; ++place) {
        const int index = number.pointPosition + place - 1;
        const bool present = index >= 0 && index < static_cast<int>(number.digits.size());
        digits.push_back(present ? number.digits[static_cast<std::size_t>(index)] : '0');
    }
    return digits;
}

}  // namespace vqr
