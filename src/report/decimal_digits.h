#pragma once

#include <cstdint>
#include <string>

namespace vqr {

// The magnitude of a number as decimal digits: 0.d1 d2 d3 ... times 10 to `pointPosition`.
// Rounding here works on these digits, so halves go up exactly as written, whatever the
// binary value behind them.
struct DecimalDigits {
    std::string digits;     // significant digits, the first non-zero, no trailing zeros; empty: 0
    int pointPosition = 0;  // digits left of the decimal point; below 0: zeros follow the point
};

DecimalDigits decimalDigitsOf(std::uint64_t magnitude);
// The magnitude of a finite double, rounded half up to 16 significant digits of its exact
// decimal expansion.
DecimalDigits decimalDigitsOf(double value);

// Rounded half up to `places` digits after the point.
DecimalDigits roundedToPlaces(const DecimalDigits& number, int places);
// Rounded half up to `count` significant digits.
DecimalDigits roundedToSignificant(const DecimalDigits& number, int count);

// The digits left of the point without leading zeros; empty below 1.
std::string integerDigits(const DecimalDigits& number);
// Exactly `places` digits right of the point, zeros added as needed.
std::string fractionDigits(const DecimalDigits& number, int places);

}  // namespace vqr
