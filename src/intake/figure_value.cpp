#include "intake/figure_value.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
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

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// err::Overflow for a figure beyond what the program reads, the figure shown as its line holds it.
[[noreturn]] void failTooLarge(std::string_view figure) {
    std::size_t start = 0;
    while (start < figure.size() && isBlank(figure[start])) {
        ++start;
    }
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

// The double nearest to `digits` times 10 to `power`: none beyond the range of a double, 0 below
// it.
std::optional<double> nearestDouble(std::uint64_t digits, long power) {
    // Up to 2^53 and a power of ten up to 22 are exact doubles, so one multiplication or division
    // rounds correctly. The usual figure needs no more: the library's reading of every figure
    // would cost a whole run 7 % more instructions.
    constexpr std::uint64_t exactLimit = std::uint64_t{1} << std::numeric_limits<double>::digits;
    constexpr long exactPowers = static_cast<long>(std::size(powersOfTen)) - 1;
    if (digits <= exactLimit && power >= -exactPowers && power <= exactPowers) {
        const auto mantissa = static_cast<double>(digits);
        return power < 0 ? mantissa / powersOfTen[static_cast<std::size_t>(-power)]
                         : mantissa * powersOfTen[static_cast<std::size_t>(power)];
    }
    // The digits (at most 18), "e", the power (at most 20 characters) and a zero byte. The C
    // library's strtod rounds correctly as from_chars does; from_chars would also bring in the
    // library's reading of long doubles, which needs libm and so costs a dynamically linked
    // program the loading of one more library at every start.
    std::array<char, 41> text;
    char* out = std::to_chars(text.data(), text.data() + significantDigits, digits).ptr;
    *out++ = 'e';
    out = std::to_chars(out, text.data() + text.size() - 1, power).ptr;
    *out = '\0';
    errno = 0;
    const double value = std::strtod(text.data(), nullptr);
    // Out of range upwards gives infinity; downwards 0 or a subnormal value, which stands.
    if (errno == ERANGE && std::isinf(value)) {
        return std::nullopt;
    }
    return value;
}

// Reads a decimal number with blanks anywhere in it: its sign, its first 18 significant digits
// and the power of ten that they are to be multiplied by.
double decimalValue(std::string_view text) {
    const char* next = text.data();
    const char* const end = next + text.size();
    // The next character that is not a blank, or a zero byte at the end.
    auto peek = [&] {
        while (next != end && isBlank(*next)) {
            ++next;
        }
        return next != end ? *next : '\0';
    };

    bool negative = false;
    if (const char sign = peek(); sign == '+' || sign == '-') {
        negative = sign == '-';
        ++next;
    }

    std::uint64_t digits = 0;  // the significant digits kept, at most 18: below 2^64
    int digitCount = 0;
    long scale = 0;  // the power of ten of the last digit kept
    bool afterPoint = false;
    for (char c = peek(); c != '\0'; ++next, c = peek()) {
        if (c >= '0' && c <= '9') {
            if (digitCount < significantDigits) {
                digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
                digitCount += digits != 0 ? 1 : 0;  // leading zeros are not significant
                scale -= afterPoint ? 1 : 0;
            } else if (!afterPoint) {
                ++scale;  // a dropped digit before the point
            }
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else {
            break;
        }
    }
    if (digits == 0) {
        return 0.0;  // whatever exponent follows
    }

    long exponent = 0;
    if (const char letter = upper(peek()); letter == 'E' || letter == 'D') {
        ++next;
        bool negativeExponent = false;
        if (const char sign = peek(); sign == '+' || sign == '-') {
            negativeExponent = sign == '-';
            ++next;
        }
        for (char c = peek(); c >= '0' && c <= '9'; ++next, c = peek()) {
            if (exponent < exponentLimit) {
                exponent = exponent * 10 + (c - '0');
            }
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    const std::optional<double> nearest = nearestDouble(digits, exponent + scale);
    if (!nearest) {
        failTooLarge(text);
    }
    const double magnitude = *nearest;
    return negative && magnitude != 0 ? -magnitude : magnitude;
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
