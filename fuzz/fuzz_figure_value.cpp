// The figure parse on any bytes: as the 11-byte figure field of a line, as a whole 48-byte line,
// and as a text of any length. Each value is checked against one worked out apart from the parse,
// with the C library's strtod and strtoull reading a text cleaned up by simple string edits.
// Failure 6 (overflow) is an allowed outcome where that value is out of range; any other failure,
// a value that is not finite, or a shortest-form double that does not read back is a finding.

#include <cerrno>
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

#include "common/failure.h"
#include "intake/figure_value.h"
#include "intake/standings_line.h"

namespace {

[[noreturn]] void finding(const char* what) {
    std::fprintf(stderr, "fuzz_figure_value: %s\n", what);
    std::abort();
}

// The parsed value, or none after failure 6.
template <typename Parse>
std::optional<double> parsed(Parse parse) {
    try {
        const double value = parse();
        if (!std::isfinite(value)) {
            finding("the figure parse gave a value that is not finite");
        }
        return value;
    } catch (const vqr::Failure& failure) {
        if (failure.number() != vqr::err::Overflow) {
            finding("the figure parse failed with a number other than 6");
        }
        return std::nullopt;
    }
}

// What strtoull makes of the digits after "&", "&H" or "&O": up to 65535 a signed 16-bit value,
// then a signed 32-bit one; none beyond 32 bits.
std::optional<double> expectedWholeNumber(std::string_view text) {
    int base = 8;
    if (!text.empty() && (text.front() == 'H' || text.front() == 'h')) {
        base = 16;
        text.remove_prefix(1);
    } else if (!text.empty() && (text.front() == 'O' || text.front() == 'o')) {
        text.remove_prefix(1);
    }
    const char* const allowed = base == 16 ? "0123456789abcdefABCDEF" : "01234567";
    std::string digits(text.substr(0, text.find_first_not_of(allowed)));
    if (digits.empty()) {
        return 0.0;
    }
    errno = 0;
    const unsigned long long value = std::strtoull(digits.c_str(), nullptr, base);
    if (errno == ERANGE || value > UINT32_MAX) {
        return std::nullopt;
    }
    if (value <= UINT16_MAX) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// What strtod makes of the decimal number at the start of the text once every blank is out of
// it: a sign, digits with one point, an exponent after E or D. Digits past the 18th significant
// one are dropped, those before the point as zeros.
std::optional<double> expectedDecimal(std::string_view text) {
    std::string squeezed;
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            squeezed.push_back(c);
        }
    }
    std::string number;
    std::size_t i = 0;
    if (i < squeezed.size() && (squeezed[i] == '+' || squeezed[i] == '-')) {
        number.push_back(squeezed[i++]);
    }
    bool point = false;
    bool anyDigit = false;
    int significant = 0;
    for (; i < squeezed.size(); ++i) {
        const char c = squeezed[i];
        if (c == '.' && !point) {
            point = true;
            number.push_back(c);
        } else if (c >= '0' && c <= '9') {
            anyDigit = true;
            significant += significant > 0 || c != '0' ? 1 : 0;
            if (significant <= 18) {
                number.push_back(c);
            } else if (!point) {
                number.push_back('0');
            }
        } else {
            break;
        }
    }
    if (!anyDigit) {
        return 0.0;
    }
    if (i < squeezed.size() && std::string_view("EeDd").find(squeezed[i]) != std::string::npos) {
        std::string exponent = "e";
        std::size_t j = i + 1;
        if (j < squeezed.size() && (squeezed[j] == '+' || squeezed[j] == '-')) {
            exponent.push_back(squeezed[j++]);
        }
        const std::size_t digitsEnd = squeezed.find_first_not_of("0123456789", j);
        const std::size_t digitCount =
            (digitsEnd == std::string::npos ? squeezed.size() : digitsEnd) - j;
        if (digitCount > 0) {
            number += exponent + squeezed.substr(j, digitCount);
        }
    }
    errno = 0;
    const double value = std::strtod(number.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(value)) {
        return std::nullopt;
    }
    return value == 0 ? 0.0 : value;
}

// The expected value of a figure text (up to its first zero byte); none for failure 6.
std::optional<double> expectedValue(std::string_view field) {
    const std::string_view text = field.substr(0, field.find('\0'));
    const std::size_t start = text.find_first_not_of(" \t\n");
    if (start == std::string_view::npos) {
        return 0.0;
    }
    if (text[start] == '&') {
        return expectedWholeNumber(text.substr(start + 1));
    }
    return expectedDecimal(text.substr(start));
}

void checkValue(std::string_view field, std::optional<double> value) {
    const std::optional<double> expected = expectedValue(field);
    if (!value) {
        if (expected) {
            finding("the figure parse failed with 6 on a figure in range");
        }
        return;
    }
    if (!expected) {
        finding("the figure parse gave a value where the figure is out of range");
    }
    if (*value != *expected) {
        finding("the figure parse gave another value than strtod or strtoull");
    }
    if (*value == 0 && std::signbit(*value)) {
        finding("the figure parse gave a negative zero");
    }
}

void copyInto(vqr::StandingsLine& line, std::size_t offset, std::size_t length,
              const std::uint8_t* data, std::size_t size) {
    std::memcpy(line.bytes.data() + offset, data, size < length ? size : length);
}

// Every finite double, written in its shortest form ("1.2345e-05"), is read back exactly: no
// more than 17 significant digits, so the nearest double is the one written.
void checkShortestFormReadsBack(const std::uint8_t* data, std::size_t size) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, data, size < sizeof bits ? size : sizeof bits);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) {
        return;
    }
    char text[32];
    const auto [end, error] = std::to_chars(std::begin(text), std::end(text), value);
    if (error != std::errc()) {
        finding("to_chars had no room for a double");
    }
    const std::string_view written(text, static_cast<std::size_t>(end - text));
    const std::optional<double> readBack = parsed([&] { return vqr::figureTextValue(written); });
    if (!readBack || *readBack != value) {
        finding("a double in shortest form did not read back exactly");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vqr::StandingsLine fieldOnly;
    copyInto(fieldOnly, vqr::StandingsLine::figureOffset, vqr::StandingsLine::figureLength, data,
             size);
    checkValue(fieldOnly.figure(), parsed([&] { return vqr::figureValue(fieldOnly); }));

    vqr::StandingsLine wholeLine;
    copyInto(wholeLine, 0, vqr::StandingsLine::size, data, size);
    checkValue(wholeLine.figure(), parsed([&] { return vqr::figureValue(wholeLine); }));

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkValue(text, parsed([&] { return vqr::figureTextValue(text); }));

    checkShortestFormReadsBack(data, size);
    return 0;
}
