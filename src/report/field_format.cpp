#include "report/field_format.h"

#include "report/decimal_digits.h"

namespace vqr {

namespace {

std::string withSeparators(const std::string& digits) {
    std::string text;
    text.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text.push_back(',');
        }
        text.push_back(digits[i]);
    }
    return text;
}

// "%", the sign, then the magnitude as integerPositions - 1 digits, the point and the decimals,
// and the power of ten that brings the written digits back to the magnitude.
std::string exponentForm(const FieldFormat& format, bool negative, const DecimalDigits& magnitude,
                         char exponentLetter) {
    const int leading = format.integerPositions - 1;
    const DecimalDigits rounded = roundedToSignificant(magnitude, leading + format.decimals);
    std::string digits = rounded.digits;
    digits.resize(static_cast<std::size_t>(leading + format.decimals), '0');

    std::string text = "%";
    text.push_back(negative ? '-' : ' ');
    text.append(digits, 0, static_cast<std::size_t>(leading));
    if (format.decimals > 0) {
        text.push_back('.');
        text.append(digits, static_cast<std::size_t>(leading));
    }
    const int exponent = rounded.digits.empty() ? 0 : rounded.pointPosition - leading;
    text.push_back(exponentLetter);
    text.push_back(exponent < 0 ? '-' : '+');
    const std::string exponentDigits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (exponentDigits.size() < 2) {
        text.push_back('0');
    }
    text += exponentDigits;
    return text;
}

std::string render(const FieldFormat& format, bool negative, const DecimalDigits& magnitude,
                   char exponentLetter) {
    const DecimalDigits rounded = roundedToPlaces(magnitude, format.decimals);
    std::string integerPart = integerDigits(rounded);
    if (format.grouped) {
        integerPart = withSeparators(integerPart);
    }
    const int needed = static_cast<int>(integerPart.size()) + (negative ? 1 : 0);
    const int excess = needed - format.integerPositions;
    if (excess >= 5) {
        return exponentForm(format, negative, magnitude, exponentLetter);
    }

    const bool zeroShown = integerPart.empty() && needed < format.integerPositions;
    std::string text;
    if (excess > 0) {
        text.push_back('%');
    } else {
        const int blanks = format.integerPositions - needed - (zeroShown ? 1 : 0);
        text.assign(static_cast<std::size_t>(blanks), ' ');
    }
    if (negative) {
        text.push_back('-');
    }
    if (zeroShown) {
        text.push_back('0');
    } else {
        text += integerPart;
    }
    if (format.decimals > 0) {
        text.push_back('.');
        text += fractionDigits(rounded, format.decimals);
    }
    return text;
}

std::uint64_t magnitudeOf(std::int64_t value) {
    // Negating in unsigned arithmetic keeps the lowest value representable.
    const auto bits = static_cast<std::uint64_t>(value);
    return value < 0 ? ~bits + 1 : bits;
}

}  // namespace

std::string renderField(const FieldFormat& format, std::int32_t value) {
    return render(format, value < 0, decimalDigitsOf(magnitudeOf(value)), 'E');
}

std::string renderField(const FieldFormat& format, double value) {
    return render(format, value < 0, decimalDigitsOf(value), 'D');
}

std::string plainNumber(std::int64_t value) {
    std::string text(1, value < 0 ? '-' : ' ');
    text += std::to_string(magnitudeOf(value));
    text.push_back(' ');
    return text;
}

}  // namespace vqr
