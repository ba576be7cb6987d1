#include "report/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "report/exact_expansion.h"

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

}  // namespace

DecimalDigits decimalDigitsOf(std::uint64_t magnitude) {
    std::array<char, DecimalDigits::capacity> text;
    const auto written = std::to_chars(text.data(), text.data() + text.size(), magnitude);
    const auto length = static_cast<std::size_t>(written.ptr - text.data());
    return digitsOf(std::string_view(text.data(), length), static_cast<int>(length));
}

DecimalDigits decimalDigitsOf(double value) {
    const double magnitude = std::fabs(value);
    if (magnitude == 0) {
        return {};
    }
    // Half up at the 16th digit: the exact 17th decides.
    const LeadingDigits exact = leadingDigitsOf(magnitude);
    const DecimalDigits seventeen =
        digitsOf(std::string_view(exact.digits.data(), exact.digits.size()), exact.pointPosition);
    return roundedToSignificant(seventeen, 16);
}

DecimalDigits roundedToPlaces(const DecimalDigits& number, int places) {
    return roundedToKeep(number, number.pointPosition + places);
}

DecimalDigits roundedToSignificant(const DecimalDigits& number, int count) {
    return roundedToKeep(number, count);
}

}  // namespace vqr
