#include "report/field_format.h"

#include <cstdlib>

#include "report/decimal_digits.h"

namespace vqr {

namespace {

// Writes `count` digits of `number` from `first` on (counted as digitAt counts them), with ","
// between groups of three from the right when `grouped`; returns the end of what it wrote.
char* writeDigits(char* out, const DecimalDigits& number, int first, int count, bool grouped) {
    for (int i = 0; i < count; ++i) {
        if (grouped && i > 0 && (count - i) % 3 == 0) {
            *out++ = ',';
        }
        *out++ = number.digitAt(first + i);
    }
    return out;
}

// "%", the sign, then the magnitude as integerPositions - 1 digits, the point and the decimals,
// and the power of ten that brings the written digits back to the magnitude.
std::string exponentForm(const FieldFormat& format, bool negative, const DecimalDigits& magnitude,
                         char exponentLetter) {
    const int leading = format.integerPositions - 1;
    const DecimalDigits rounded = roundedToSignificant(magnitude, leading + format.decimals);
    const int decimalPlaces = format.decimals > 0 ? format.decimals + 1 : 0;
    // "%", the sign, the digits and the point (the one "." not written over), in place.
    std::string text(static_cast<std::size_t>(2 + leading + decimalPlaces), '.');
    text[0] = '%';
    text[1] = negative ? '-' : ' ';
    char* const point = writeDigits(text.data() + 2, rounded, 0, leading, false);
    if (format.decimals > 0) {
        writeDigits(point + 1, rounded, leading, format.decimals, false);
    }

    const int exponent = rounded.count == 0 ? 0 : rounded.pointPosition - leading;
    text.push_back(exponentLetter);
    text.push_back(exponent < 0 ? '-' : '+');
    if (std::abs(exponent) < 10) {
        text.push_back('0');
    }
    text += std::to_string(std::abs(exponent));
    return text;
}

std::string render(const FieldFormat& format, bool negative, const DecimalDigits& magnitude,
                   char exponentLetter) {
    const DecimalDigits rounded = roundedToPlaces(magnitude, format.decimals);
    const int integerDigits = rounded.pointPosition > 0 ? rounded.pointPosition : 0;
    const int separators = format.grouped && integerDigits > 0 ? (integerDigits - 1) / 3 : 0;
    const int needed = integerDigits + separators + (negative ? 1 : 0);
    const int excess = needed - format.integerPositions;
    if (excess >= 5) {
        return exponentForm(format, negative, magnitude, exponentLetter);
    }

    const bool zeroShown = integerDigits == 0 && needed < format.integerPositions;
    const int blanks = excess > 0 ? 0 : format.integerPositions - needed - (zeroShown ? 1 : 0);
    const int decimalPlaces = format.decimals > 0 ? format.decimals + 1 : 0;
    const int length = blanks + (excess > 0 ? 1 : 0) + (zeroShown ? 1 : 0) + needed + decimalPlaces;
    // Sized at once and written in place: one allocation at most for the whole field.
    std::string text(static_cast<std::size_t>(length), ' ');
    char* out = text.data() + blanks;
    if (excess > 0) {
        *out++ = '%';
    }
    if (negative) {
        *out++ = '-';
    }
    if (zeroShown) {
        *out++ = '0';
    }
    out = writeDigits(out, rounded, 0, integerDigits, format.grouped);
    if (format.decimals > 0) {
        *out++ = '.';
        writeDigits(out, rounded, rounded.pointPosition, format.decimals, false);
    }
    return text;
}

}  // namespace

std::string renderField(const FieldFormat& format, std::int32_t value) {
    const auto magnitude = static_cast<std::uint64_t>(std::abs(std::int64_t{value}));
    return render(format, value < 0, decimalDigitsOf(magnitude), 'E');
}

std::string renderField(const FieldFormat& format, double value) {
    return render(format, value < 0, decimalDigitsOf(value), 'D');
}

std::string figureText(double value, int decimals) {
    // A field wide enough for every such value fits it, so its text is the figure after blanks.
    const FieldFormat wide{30, false, decimals};
    std::string text = renderField(wide, value);
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

}  // namespace vqr
