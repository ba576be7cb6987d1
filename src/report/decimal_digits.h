#pragma once

#include <cstdint>
#include <optional>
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
// The same digits written out by the library from the whole exact expansion: the reference
// that decimalDigitsOf(double) agrees with.
DecimalDigits exactDecimalDigitsOf(double value);

// decimalDigitsOf(double) as exactly 16 digits (trailing zeros kept) in one integer, the first
// digit non-zero, with its pointPosition.
struct SixteenDigits {
    std::uint64_t digits;
    int pointPosition;
};
// Worked out in integer arithmetic for a non-zero magnitude from 2^-8 up to below 2^64; nothing
// outside that range.
std::optional<SixteenDigits> sixteenDigitsOf(double value);

// Rounded half up to `places` digits after the point.
DecimalDigits roundedToPlaces(const DecimalDigits& number, int places);
// Rounded half up to `count` significant digits.
DecimalDigits roundedToSignificant(const DecimalDigits& number, int count);

// The digits left of the point without leading zeros; empty below 1.
std::string integerDigits(const DecimalDigits& number);
// Exactly `places` digits right of the point, zeros added as needed.
std::string fractionDigits(const DecimalDigits& number, int places);

}  // namespace vqr
