#include "report/decimal_digits.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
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
        std::size_t position = rounded.digits.size();
        while (position > 0 && rounded.digits[position - 1] == '9') {
            rounded.digits[--position] = '0';
        }
        if (position == 0) {
            rounded.digits.insert(rounded.digits.begin(), '1');
            ++rounded.pointPosition;
        } else {
            ++rounded.digits[position - 1];
        }
    }
    stripTrailingZeros(rounded);
    return rounded;
}

// Enough digits for the exact expansion of every double (none has more than 767).
constexpr int maxPrecision = 780;

// The value's decimal digits in scientific form with `precision` digits after the first,
// correctly rounded by the library; exact once the precision covers the whole expansion.
DecimalDigits scientificDigits(double magnitude, int precision) {
    std::array<char, maxPrecision + 16> buffer;
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                            std::chars_format::scientific, precision);
    if (error != std::errc()) {
        std::abort();  // the buffer has room for every precision asked for
    }
    const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const std::size_t exponentAt = text.find('e');
    DecimalDigits number;
    number.digits.reserve(static_cast<std::size_t>(precision) + 1);
    for (const char c : text.substr(0, exponentAt)) {
        if (c != '.') {
            number.digits.push_back(c);
        }
    }
    int exponent = 0;
    std::string_view exponentText = text.substr(exponentAt + 1);
    if (exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    number.pointPosition = exponent + 1;
    return number;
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
    DecimalDigits number = scientificDigits(magnitude, quickPrecision);
    if (number.digits.find_first_not_of('0', keptDigits + 1) == std::string::npos) {
        number = scientificDigits(magnitude, maxPrecision);
    }
    stripTrailingZeros(number);
    return roundedToKeep(number, keptDigits);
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
