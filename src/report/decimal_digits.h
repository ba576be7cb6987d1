#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vqr {

// The magnitude of a number as decimal digits: 0.d1 d2 d3 ... times 10 to `pointPosition`.
// Rounding here works on these digits, so halves go up exactly as written, whatever the
// binary value behind them.
struct DecimalDigits {
    static constexpr int capacity = 20;  // the digits of every unsigned 64-bit magnitude
    // The first `count` are the significant digits: the first non-zero, no trailing zeros; none
    // when the number is 0.
    std::array<char, capacity> digits{};
    int count = 0;
    int pointPosition = 0;  // digits left of the decimal point; below 0: zeros follow the point

    std::string_view significant() const {
        return {digits.data(), static_cast<std::size_t>(count)};
    }
    // The digit at `index`, counted from the first significant one (0) on either side of the
    // point; "0" outside the significant digits.
    char digitAt(int index) const {
        return index >= 0 && index < count ? digits[static_cast<std::size_t>(index)] : '0';
    }
};

DecimalDigits decimalDigitsOf(std::uint64_t magnitude);
// The magnitude of a finite double, rounded half up to 16 significant digits of its exact
// decimal expansion.
DecimalDigits decimalDigitsOf(double value);

// Rounded half up to `places` digits after the point.
DecimalDigits roundedToPlaces(const DecimalDigits& number, int places);
// Rounded half up to `count` significant digits.
DecimalDigits roundedToSignificant(const DecimalDigits& number, int count);

}  // namespace vqr
