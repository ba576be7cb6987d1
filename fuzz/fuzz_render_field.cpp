// renderField over the seven field formats with any signed 32-bit value and any finite double,
// and plainNumber with any signed 64-bit value. The texts are parsed back and checked: the
// field's width, the sign, the separators, the "%" overflow forms, and every digit against the
// value's digits worked out apart from the renderer, from the C library's exact decimal expansion
// (printf writes every digit of a double when given the room).
//
// Input: the first byte picks what is rendered (its value modulo 3: an int32, a double, or a
// plainNumber) and the format (the first byte divided by 3, modulo 7); the next 8 bytes, little
// endian and padded with zeros, are the value's bits.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "common/plain_number.h"
#include "report/field_format.h"

namespace {

constexpr std::array formats{vqr::tableFigure,          vqr::percentFigure,
                             vqr::realmsFigure,         vqr::summaryNetWorthFigure,
                             vqr::summaryRegionsFigure, vqr::summaryScoreFigure,
                             vqr::summaryRealmsTotal};

std::string shown;  // the text being checked, for the report of a finding

[[noreturn]] void finding(const char* what) {
    std::fprintf(stderr, "fuzz_render_field: %s: \"%s\"\n", what, shown.c_str());
    std::abort();
}

void require(bool holds, const char* what) {
    if (!holds) {
        finding(what);
    }
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool allDigits(std::string_view text) {
    for (const char c : text) {
        if (!isDigit(c)) {
            return false;
        }
    }
    return true;
}

std::size_t fieldWidth(const vqr::FieldFormat& format) {
    const int decimalPlaces = format.decimals > 0 ? format.decimals + 1 : 0;
    return static_cast<std::size_t>(format.integerPositions + decimalPlaces);
}

// A number written out in full: the sign, the integer digits (separators taken out) and the
// decimals; `integerWidth` is what the integer part took, separators included.
struct PlainNumber {
    bool negative = false;
    std::string integerDigits;
    std::string decimalDigits;
    std::size_t integerWidth = 0;
};

// Parses "-1,234.5"-like text and checks its shape: separators, if any, exactly between groups of
// three digits from the right; no leading zero but a lone "0"; exactly `decimals` decimals.
PlainNumber parsePlain(std::string_view text, const vqr::FieldFormat& format) {
    PlainNumber number;
    if (!text.empty() && text.front() == '-') {
        number.negative = true;
        text.remove_prefix(1);
    }
    const std::size_t point = format.decimals > 0 ? text.find('.') : text.size();
    require(point != std::string_view::npos, "a field with decimals has no point");
    const std::string_view integerPart = text.substr(0, point);
    number.integerWidth = integerPart.size();
    for (std::size_t i = 0; i < integerPart.size(); ++i) {
        const bool separatorPlace = format.grouped && (integerPart.size() - i) % 4 == 0;
        if (separatorPlace) {
            require(integerPart[i] == ',', "a group of three digits lacks its separator");
        } else {
            require(isDigit(integerPart[i]), "the integer part holds a character not a digit");
            number.integerDigits.push_back(integerPart[i]);
        }
    }
    require(integerPart.empty() || integerPart.front() != ',', "the integer part starts with ,");
    require(number.integerDigits.size() <= 1 || number.integerDigits.front() != '0',
            "the integer part has a leading zero");
    if (format.decimals > 0) {
        number.decimalDigits = std::string(text.substr(point + 1));
        require(number.decimalDigits.size() == static_cast<std::size_t>(format.decimals),
                "the field has the wrong number of decimals");
        require(allDigits(number.decimalDigits), "a decimal is not a digit");
    }
    return number;
}

// "% 1235E+04": the sign, integerPositions - 1 digits (the first not 0), the point and the
// decimals, the exponent letter, its sign and at least two digits.
struct ExponentNumber {
    bool negative = false;
    std::string digits;  // all written digits, without the point
    int exponent = 0;    // of the digit before the point
};

ExponentNumber parseExponentForm(std::string_view text, const vqr::FieldFormat& format,
                                 char letter) {
    ExponentNumber number;
    require(!text.empty() && (text.front() == ' ' || text.front() == '-'),
            "the exponent form does not start with a blank or -");
    number.negative = text.front() == '-';
    text.remove_prefix(1);
    const auto leading = static_cast<std::size_t>(format.integerPositions - 1);
    const auto decimals = static_cast<std::size_t>(format.decimals);
    const std::size_t mantissaLength = leading + (decimals > 0 ? decimals + 1 : 0);
    require(text.size() > mantissaLength + 3, "the exponent form is too short");
    number.digits = std::string(text.substr(0, leading));
    if (decimals > 0) {
        require(text[leading] == '.', "the exponent form lacks its point");
        number.digits += text.substr(leading + 1, decimals);
    }
    require(allDigits(number.digits), "the exponent form's mantissa holds a character not a digit");
    require(number.digits.front() != '0', "the exponent form's first digit is 0");
    text.remove_prefix(mantissaLength);
    require(text[0] == letter, "the exponent form has the wrong exponent letter");
    require(text[1] == '+' || text[1] == '-', "the exponent has no sign");
    const std::string_view exponentDigits = text.substr(2);
    require(allDigits(exponentDigits), "the exponent holds a character not a digit");
    require(exponentDigits.size() == 2 || exponentDigits.front() != '0',
            "the exponent is not written with two digits");
    std::from_chars(exponentDigits.data(), exponentDigits.data() + exponentDigits.size(),
                    number.exponent);
    number.exponent = text[1] == '-' ? -number.exponent : number.exponent;
    return number;
}

// What a rendered text says: a plain number (fitting or "%"-prefixed), or an exponent form.
struct Rendered {
    bool overflow = false;
    std::optional<PlainNumber> plain;
    std::optional<ExponentNumber> exponent;
};

Rendered parseRendered(const std::string& text, const vqr::FieldFormat& format, char letter) {
    shown = text;
    require(!text.empty(), "the text is empty");
    const std::size_t width = fieldWidth(format);
    Rendered rendered;
    if (text.front() != '%') {
        require(text.size() == width, "a fitting text does not have the field's width");
        const std::size_t start = text.find_first_not_of(' ');
        require(start != std::string::npos, "a fitting text is all blanks");
        rendered.plain = parsePlain(std::string_view(text).substr(start), format);
        require(!rendered.plain->integerDigits.empty(), "a fitting text has no integer digit");
        return rendered;
    }
    rendered.overflow = true;
    require(text.size() > width, "a \"%\" text is not longer than the field");
    const std::string_view rest = std::string_view(text).substr(1);
    if (rest.find(letter) != std::string_view::npos) {
        rendered.exponent = parseExponentForm(rest, format, letter);
        return rendered;
    }
    rendered.plain = parsePlain(rest, format);
    const std::size_t needed = rendered.plain->integerWidth + (rendered.plain->negative ? 1 : 0);
    const auto positions = static_cast<std::size_t>(format.integerPositions);
    require(needed > positions && needed <= positions + 4,
            "the short \"%\" form is used for a width it is not for");
    return rendered;
}

std::uint64_t magnitudeOf(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    return value < 0 ? ~bits + 1 : bits;
}

// A magnitude written out in fixed notation without its point: `point` digits stand left of it.
// Leading zeros may stand in front.
struct FixedNumber {
    std::string digits;
    std::size_t point = 0;
};

FixedNumber fixedOf(std::uint64_t magnitude) {
    FixedNumber number{std::to_string(magnitude), 0};
    number.point = number.digits.size();
    return number;
}

// Every digit of the double's exact value: none has more than 1074 after the point.
FixedNumber exactFixedOf(double magnitude) {
    static char text[1500];
    const int length = std::snprintf(text, sizeof text, "%.1100f", magnitude);
    require(length > 0 && static_cast<std::size_t>(length) < sizeof text,
            "printf has no room for a double");
    const std::string_view written(text, static_cast<std::size_t>(length));
    const std::size_t point = written.find('.');
    return {std::string(written.substr(0, point)) + std::string(written.substr(point + 1)), point};
}

// The first `keep` digits, one more in the last when the next is 5 or more (carrying to the left);
// zeros in place of the others.
FixedNumber roundedHalfUp(FixedNumber number, std::size_t keep) {
    if (keep >= number.digits.size()) {
        return number;
    }
    const bool up = number.digits[keep] >= '5';
    std::fill(number.digits.begin() + static_cast<std::ptrdiff_t>(keep), number.digits.end(), '0');
    std::size_t place = keep;
    for (; up && place > 0 && number.digits[place - 1] == '9'; --place) {
        number.digits[place - 1] = '0';
    }
    if (up && place == 0) {
        number.digits.insert(number.digits.begin(), '1');
        ++number.point;
    } else if (up) {
        ++number.digits[place - 1];
    }
    return number;
}

std::size_t firstSignificant(const FixedNumber& number) {
    const std::size_t first = number.digits.find_first_not_of('0');
    return first == std::string::npos ? number.digits.size() : first;
}

// The value's magnitude (exact for an integer; a double's rounded to 16 significant digits
// first) against what the text shows: its digits, and the form the width calls for.
void checkDigits(const Rendered& rendered, const vqr::FieldFormat& format, bool negative,
                 const FixedNumber& magnitude) {
    const auto decimals = static_cast<std::size_t>(format.decimals);
    const FixedNumber rounded = roundedHalfUp(magnitude, magnitude.point + decimals);
    std::string integerDigits = rounded.digits.substr(0, rounded.point);
    integerDigits.erase(0, integerDigits.find_first_not_of('0'));
    const std::size_t separators =
        format.grouped && !integerDigits.empty() ? (integerDigits.size() - 1) / 3 : 0;
    const std::size_t needed = integerDigits.size() + separators + (negative ? 1 : 0);
    const auto positions = static_cast<std::size_t>(format.integerPositions);
    require(rendered.overflow == (needed > positions), "fit and overflow are told apart wrongly");
    require(rendered.exponent.has_value() == (needed >= positions + 5),
            "the exponent form is used for a width it is not for");

    if (rendered.plain) {
        const PlainNumber& number = *rendered.plain;
        require(number.negative == negative, "the sign is wrong");
        require(number.integerDigits == (integerDigits.empty() ? "0" : integerDigits),
                "the integer digits are not the value's, rounded");
        std::string decimalDigits = rounded.digits.substr(rounded.point);
        decimalDigits.resize(decimals, '0');
        require(number.decimalDigits == decimalDigits, "the decimals are not the value's, rounded");
        return;
    }
    const ExponentNumber& number = *rendered.exponent;
    require(number.negative == negative, "the sign is wrong");
    const std::size_t count = positions - 1 + decimals;
    const FixedNumber significant = roundedHalfUp(magnitude, firstSignificant(magnitude) + count);
    const std::size_t first = firstSignificant(significant);
    std::string digits = significant.digits.substr(first, count);
    digits.resize(count, '0');
    require(number.digits == digits, "the exponent form's digits are not the value's, rounded");
    const long firstPower = static_cast<long>(significant.point) - static_cast<long>(first) - 1;
    require(number.exponent == firstPower - (format.integerPositions - 2),
            "the exponent form's exponent is wrong");
}

void checkInteger(const vqr::FieldFormat& format, std::int32_t value) {
    const Rendered rendered = parseRendered(vqr::renderField(format, value), format, 'E');
    checkDigits(rendered, format, value < 0, fixedOf(magnitudeOf(value)));
}

void checkDouble(const vqr::FieldFormat& format, double value) {
    const Rendered rendered = parseRendered(vqr::renderField(format, value), format, 'D');
    const FixedNumber exact = exactFixedOf(std::fabs(value));
    checkDigits(rendered, format, value < 0, roundedHalfUp(exact, firstSignificant(exact) + 16));
}

void checkPlainNumber(std::int64_t value) {
    shown = vqr::plainNumber(value);
    require(shown.size() >= 3, "a plain number is too short");
    require(shown.front() == (value < 0 ? '-' : ' '), "a plain number has the wrong sign");
    require(shown.back() == ' ', "a plain number does not end with one blank");
    const std::string_view digits = std::string_view(shown).substr(1, shown.size() - 2);
    require(allDigits(digits), "a plain number holds a character not a digit");
    require(digits.size() == 1 || digits.front() != '0', "a plain number has a leading zero");
    std::uint64_t readBack = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), readBack);
    require(readBack == magnitudeOf(value), "a plain number does not read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const vqr::FieldFormat& format = formats[(data[0] / 3u) % formats.size()];
    std::uint64_t bits = 0;
    std::memcpy(&bits, data + 1, size - 1 < sizeof bits ? size - 1 : sizeof bits);
    switch (data[0] % 3) {
        case 0:
            checkInteger(format, static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
            break;
        case 1: {
            double value = 0;
            std::memcpy(&value, &bits, sizeof value);
            // NaN and infinity never reach renderField: the program's figures are finite.
            if (std::isfinite(value)) {
                checkDouble(format, value);
            }
            break;
        }
        default:
            checkPlainNumber(static_cast<std::int64_t>(bits));
            break;
    }
    return 0;
}
