#include "report/field_format.h"

#include "report/decimal_digits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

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

// The field text of a number already rounded to the format's decimals: `fraction` holds the
// decimals as an integer. Nothing when the integer part needs the exponent form.
std::optional<std::string> fixedText(const FieldFormat& format, bool negative,
                                     std::uint64_t integerValue, std::uint64_t fraction) {
    std::array<char, 20> digits;  // the first digitCount are written
    std::size_t digitCount = 0;
    if (integerValue != 0) {
        const auto written =
            std::to_chars(digits.data(), digits.data() + digits.size(), integerValue);
        digitCount = static_cast<std::size_t>(written.ptr - digits.data());
    }
    const std::size_t separators = format.grouped && digitCount > 0 ? (digitCount - 1) / 3 : 0;
    const int integerWidth = static_cast<int>(digitCount + separators);
    const int needed = integerWidth + (negative ? 1 : 0);
    const int excess = needed - format.integerPositions;
    if (excess >= 5) {
        return std::nullopt;
    }

    const bool zeroShown = digitCount == 0 && needed < format.integerPositions;
    const int blanks = excess > 0 ? 0 : format.integerPositions - needed - (zeroShown ? 1 : 0);
    const int decimals = std::max(format.decimals, 0);
    // Written in place and copied out once: one allocation at most for the whole field.
    std::array<char, 80> text;  // every character is written before it is read
    const int length = blanks + (excess > 0 ? 1 : 0) + needed + (zeroShown ? 1 : 0) +
                       (decimals > 0 ? decimals + 1 : 0);
    if (length > static_cast<int>(text.size())) {
        return std::nullopt;
    }
    char* out = text.data();
    if (excess > 0) {
        *out++ = '%';
    } else {
        out = std::fill_n(out, blanks, ' ');
    }
    if (negative) {
        *out++ = '-';
    }
    if (zeroShown) {
        *out++ = '0';
    }
    for (std::size_t i = 0; i < digitCount; ++i) {
        if (separators > 0 && i > 0 && (digitCount - i) % 3 == 0) {
            *out++ = ',';
        }
        *out++ = digits[i];
    }
    if (decimals > 0) {
        *out++ = '.';
        for (char* place = out + decimals; place > out; fraction /= 10) {
            *--place = static_cast<char>('0' + fraction % 10);
        }
        out += decimals;
    }
    return std::string(text.data(), out);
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

constexpr std::array<std::uint64_t, 20> powersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

// The double's field text worked out on its 16 digits held in one integer, rounded half up to
// the decimals as roundedToPlaces does; nothing where the integers would not hold the number
// (render then takes the general way).
std::optional<std::string> fixedDoubleText(const FieldFormat& format, bool negative, double value) {
    constexpr int sixteen = 16;
    constexpr int mostDigits = 19;  // below 2^64
    if (format.decimals < 0 || format.decimals > sixteen) {
        return std::nullopt;
    }
    const std::uint64_t scale = powersOfTen[static_cast<std::size_t>(format.decimals)];
    std::uint64_t rounded = 0;  // the value in units of the last decimal
    if (value != 0) {
        const std::optional<SixteenDigits> number = sixteenDigitsOf(value);
        if (!number) {
            return std::nullopt;
        }
        const int keep = number->pointPosition + format.decimals;
        if (keep > mostDigits) {
            return std::nullopt;
        }
        if (keep >= sixteen) {
            rounded = number->digits * powersOfTen[static_cast<std::size_t>(keep - sixteen)];
        } else if (keep >= 0) {
            const std::uint64_t dropped = powersOfTen[static_cast<std::size_t>(sixteen - keep)];
            rounded = number->digits / dropped;
            if (number->digits % dropped >= dropped / 2) {
                ++rounded;
            }
        }
    }
    return fixedText(format, negative, rounded / scale, rounded % scale);
}

}  // namespace

std::string renderField(const FieldFormat& format, std::int32_t value) {
    const bool negative = value < 0;
    const std::uint64_t magnitude = magnitudeOf(value);
    if (std::optional<std::string> text = fixedText(format, negative, magnitude, 0)) {
        return *std::move(text);
    }
    return render(format, negative, decimalDigitsOf(magnitude), 'E');
}

std::string renderField(const FieldFormat& format, double value) {
    const bool negative = value < 0;
    if (std::optional<std::string> text = fixedDoubleText(format, negative, value)) {
        return *std::move(text);
    }
    return render(format, negative, decimalDigitsOf(value), 'D');
}

}  // namespace vqr
