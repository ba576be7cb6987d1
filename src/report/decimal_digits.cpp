#include "report/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "report/exact_expansion.h"

namespace vqr {

namespace {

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
    DecimalDigits number;
    if (magnitude == 0) {
        return number;
    }
    const char* const end =
        std::to_chars(number.digits.data(), number.digits.data() + number.digits.size(), magnitude)
            .ptr;
    number.pointPosition = static_cast<int>(end - number.digits.data());
    number.count = number.pointPosition;
    while (number.digits[static_cast<std::size_t>(number.count - 1)] == '0') {
        --number.count;
    }
    return number;
}

DecimalDigits decimalDigitsOf(double value) {
    const double magnitude = std::fabs(value);
    if (magnitude == 0) {
        return {};
    }
    // Half up at the 16th digit: the exact 17th decides.
    return roundedToSignificant(leadingDigitsOf(magnitude), 16);
}

DecimalDigits roundedToPlaces(const DecimalDigits& number, int places) {
    return roundedToKeep(number, number.pointPosition + places);
}

DecimalDigits roundedToSignificant(const DecimalDigits& number, int count) {
    return roundedToKeep(number, count);
}

}  // namespace vqr
