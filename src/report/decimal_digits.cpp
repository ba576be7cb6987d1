#include "report/decimal_digits.h"

#include <algorithm>
#include <array>
#include <bit>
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

std::optional<SixteenDigits> sixteenDigitsOf(double value) {
    constexpr int mantissaBits = 52;
    const double magnitude = std::fabs(value);
    // From 2^-8 the fraction has at most 60 bits, so ten times it still fits 64 bits; below
    // 2^64 the integer part does.
    if (!(magnitude >= 0x1p-8 && magnitude < 0x1p64)) {
        return std::nullopt;
    }
    // The magnitude, a normal double here, is exactly significand * 2^binaryExponent.
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const std::uint64_t significand =
        (bits & ((std::uint64_t{1} << mantissaBits) - 1)) | (std::uint64_t{1} << mantissaBits);
    const int binaryExponent = static_cast<int>(bits >> mantissaBits) - 1023 - mantissaBits;

    std::uint64_t integerPart = 0;
    std::uint64_t fraction = 0;
    int fractionBits = 0;
    if (binaryExponent >= 0) {
        integerPart = significand << binaryExponent;
    } else {
        fractionBits = -binaryExponent;
        integerPart = significand >> fractionBits;
        fraction = significand & ((std::uint64_t{1} << fractionBits) - 1);
    }

    // The first 17 significant digits of the exact value, truncated; the integer part has at
    // most 20 digits, and every digit after the point comes out exactly, one at a time.
    constexpr int wanted = 17;
    std::array<char, 24> digits{};
    int count = 0;
    int pointPosition = 0;
    if (integerPart != 0) {
        const auto written =
            std::to_chars(digits.data(), digits.data() + digits.size(), integerPart);
        count = static_cast<int>(written.ptr - digits.data());
        pointPosition = count;
    }
    const std::uint64_t fractionMask = (std::uint64_t{1} << fractionBits) - 1;
    while (count < wanted && fraction != 0) {
        fraction *= 10;
        const auto digit = static_cast<char>('0' + (fraction >> fractionBits));
        fraction &= fractionMask;
        if (count == 0 && digit == '0') {
            --pointPosition;
        } else {
            digits[static_cast<std::size_t>(count++)] = digit;
        }
    }
    for (; count < wanted; ++count) {
        digits[static_cast<std::size_t>(count)] = '0';
    }

    SixteenDigits number{0, pointPosition};
    for (int i = 0; i < wanted - 1; ++i) {
        number.digits = number.digits * 10 +
                        static_cast<std::uint64_t>(digits[static_cast<std::size_t>(i)] - '0');
    }
    // Half up on the exact value: the 17th exact digit decides.
    if (digits[wanted - 1] >= '5') {
        constexpr std::uint64_t sixteenNines = 9'999'999'999'999'999;
        if (number.digits == sixteenNines) {
            number.digits = 1'000'000'000'000'000;
            ++number.pointPosition;
        } else {
            ++number.digits;
        }
    }
    return number;
}

DecimalDigits decimalDigitsOf(double value) {
    const std::optional<SixteenDigits> quick = sixteenDigitsOf(value);
    if (!quick) {
        return exactDecimalDigitsOf(value);
    }
    std::array<char, 20> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), quick->digits);
    DecimalDigits number{std::string(text.data(), written.ptr), quick->pointPosition};
    stripTrailingZeros(number);
    return number;
}

DecimalDigits exactDecimalDigitsOf(double value) {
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
