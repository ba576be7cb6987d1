// The figure parse on any bytes: as the 11-byte figure field of a line, as a whole 48-byte line,
// and as a text of any length. Failure 6 (overflow) is an allowed outcome; every other failure,
// a value that is not finite, or a shortest-form double that does not read back is a finding.

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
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

// A text whose first character after leading spaces, tabs and line feeds is "&" is a whole number
// in the 32-bit range.
void checkWholeNumberForm(std::string_view field, std::optional<double> value) {
    const std::string_view text = field.substr(0, field.find('\0'));
    const std::size_t start = text.find_first_not_of(" \t\n");
    if (!value || start == std::string_view::npos || text[start] != '&') {
        return;
    }
    if (*value != std::trunc(*value) || *value < INT32_MIN || *value > INT32_MAX) {
        finding("an &H or &O figure is not a whole 32-bit number");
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
    checkWholeNumberForm(fieldOnly.figure(), parsed([&] { return vqr::figureValue(fieldOnly); }));

    vqr::StandingsLine wholeLine;
    copyInto(wholeLine, 0, vqr::StandingsLine::size, data, size);
    parsed([&] { return vqr::figureValue(wholeLine); });

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkWholeNumberForm(text, parsed([&] { return vqr::figureTextValue(text); }));

    checkShortestFormReadsBack(data, size);
    return 0;
}
