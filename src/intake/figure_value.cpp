#include "intake/figure_value.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "common/failure.h"

namespace vqr {

namespace {

constexpr int significantDigits = 18;
// Far beyond any double's exponent, so saturating here changes no result.
constexpr long exponentLimit = 100000;
constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The position of the first byte at or after `i` that is not a blank.
std::size_t pastBlanks(std::string_view text, std::size_t i) {
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    return i;
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Failure 6 for a figure beyond what the program reads, the figure shown as its line holds it.
[[noreturn]] void failTooLarge(std::string_view figure) {
    const std::size_t start = pastBlanks(figure, 0);
    std::size_t end = figure.size();
    while (end > start && isBlank(figure[end - 1])) {
        --end;
    }
    fail(err::Overflow, "figureValue",
         {{},
          {},
          "the figure " + std::string(figure.substr(start, end - start)) +
              " of a planet line is too large for VQR Info"});
}

int digitValue(char c, int base) {
    const char u = upper(c);
    int value = base;
    if (u >= '0' && u <= '9') {
        value = u - '0';
    } else if (u >= 'A' && u <= 'F') {
        value = u - 'A' + 10;
    }
    return value < base ? value : -1;
}

// "&H1F", "&O17", "&17": a whole number; up to 65535 it is read as a signed 16-bit value,
// above that as a signed 32-bit one.
double wholeNumberValue(std::string_view text) {
    int base = 8;
    std::size_t i = 0;
    if (i < text.size() && upper(text[i]) == 'H') {
        base = 16;
        ++i;
    } else if (i < text.size() && upper(text[i]) == 'O') {
        ++i;
    }
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0) {
            break;
        }
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        if (value > UINT32_MAX) {
            failTooLarge("&" + std::string(text));
        }
    }
    if (value <= UINT16_MAX) {
        return static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
    }
    return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

// The usual figure: a sign perhaps, then at most 15 digits, with blanks only around them. Such a
// whole number is an exact double and needs none of the general reading below.
std::optional<double> plainWholeValue(std::string_view text) {
    std::size_t i = 0;
    auto skipBlanks = [&] { i = pastBlanks(text, i); };
    skipBlanks();
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
        skipBlanks();
    }
    constexpr std::size_t mostDigits = 15;
    const std::size_t first = i;
    std::uint64_t value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
        ++i;
    }
    if (i == first || i - first > mostDigits) {
        return std::nullopt;
    }
    skipBlanks();
    if (i != text.size()) {
        return std::nullopt;
    }
    const auto magnitude = static_cast<double>(value);
    return negative && value != 0 ? -magnitude : magnitude;
}

// Reads a decimal number with blanks anywhere in it and hands the normalised digits to strtod,
// which rounds them correctly to the nearest double.
double decimalValue(std::string_view text) {
    if (const std::optional<double> whole = plainWholeValue(text)) {
        return *whole;
    }
    std::size_t i = 0;
    auto skipBlanks = [&] { i = pastBlanks(text, i); };
    auto peek = [&] {
        skipBlanks();
        return i < text.size() ? text[i] : '\0';
    };

    bool negative = false;
    if (peek() == '+' || peek() == '-') {
        negative = text[i] == '-';
        ++i;
    }

    // The kept digits sit in a fixed buffer: a figure is read for every record.
    std::array<char, significantDigits> digits{};
    std::size_t digitCount = 0;
    long scale = 0;  // the power of ten of the digit after the last one kept
    bool anyDigit = false;
    bool afterPoint = false;
    for (char c = peek(); c != '\0'; c = peek()) {
        if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (digitCount == 0 && c == '0') {
                scale -= afterPoint ? 1 : 0;
            } else if (digitCount < significantDigits) {
                digits[digitCount++] = c;
                scale -= afterPoint ? 1 : 0;
            } else if (!afterPoint) {
                ++scale;
            }
        } else {
            break;
        }
        ++i;
    }
    if (!anyDigit) {
        return 0.0;
    }

    long exponent = 0;
    if (upper(peek()) == 'E' || upper(peek()) == 'D') {
        ++i;
        bool negativeExponent = false;
        if (peek() == '+' || peek() == '-') {
            negativeExponent = text[i] == '-';
            ++i;
        }
        for (char c = peek(); c >= '0' && c <= '9'; c = peek()) {
            if (exponent < exponentLimit) {
                exponent = exponent * 10 + (c - '0');
            }
            ++i;
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    if (digitCount == 0) {
        return 0.0;
    }
    const std::string_view kept(digits.data(), digitCount);

    // Up to 15 digits and a power of ten up to 22 are exact doubles, so one multiplication or
    // division rounds correctly and strtod is not needed (the common case, and much faster).
    const long power = exponent + scale;
    if (digitCount <= 15 && power >= -22 && power <= 22) {
        double mantissa = 0.0;
        for (const char digit : kept) {
            mantissa = mantissa * 10.0 + (digit - '0');
        }
        const double magnitude = power < 0
                                     ? mantissa / powersOfTen[static_cast<std::size_t>(-power)]
                                     : mantissa * powersOfTen[static_cast<std::size_t>(power)];
        return negative ? -magnitude : magnitude;
    }

    const std::string normalised =
        (negative ? "-" : "") + std::string(kept) + "e" + std::to_string(power);
    errno = 0;
    const double value = std::strtod(normalised.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(value)) {
        failTooLarge(text);
    }
    return value == 0.0 ? 0.0 : value;
}

}  // namespace

double figureValue(const StandingsLine& line) {
    return figureTextValue(line.figure());
}

double figureTextValue(std::string_view field) {
    const std::string_view text = field.substr(0, field.find('\0'));
    std::size_t start = 0;
    while (start < text.size() &&
           (text[start] == ' ' || text[start] == '\t' || text[start] == '\n')) {
        ++start;
    }
    if (start < text.size() && text[start] == '&') {
        return wholeNumberValue(text.substr(start + 1));
    }
    return decimalValue(text.substr(start));
}

}  // namespace vqr
