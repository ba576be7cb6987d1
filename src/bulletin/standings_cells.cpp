/*
 * Turns a table row, a date and outside text into the strings the data formats write. Row texts
 * hold one code page 437 byte per glyph, so planetCells trims blanks on those bytes first and only
 * then converts each byte to UTF-8. Paths and causes take the other route, through cleanUtf8,
 * which reads them as UTF-8 one character at a time and replaces what does not decode.
 */
#include "bulletin/standings_cells.h"

#include <cstdint>
#include <cstdio>

#include "bulletin/screen_extent.h"
#include "report/field_format.h"
#include "screen/cp437.h"

namespace vqr {

namespace {

constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

std::string_view withoutTrailingBlanks(std::string_view bytes) {
    std::size_t end = bytes.size();
    while (end > 0 && isBlankGlyph(static_cast<std::uint8_t>(bytes[end - 1]))) {
        --end;
    }
    return bytes.substr(0, end);
}

std::string_view withoutLeadingBlanks(std::string_view bytes) {
    std::size_t start = 0;
    while (start < bytes.size() && isBlankGlyph(static_cast<std::uint8_t>(bytes[start]))) {
        ++start;
    }
    return bytes.substr(start);
}

// One character at the start of a text: its length in bytes, 0 when the text starts with none
// that is valid UTF-8 (an overlong form, a surrogate, a sequence cut short); its code point.
struct Utf8Character {
    std::size_t length = 0;
    char32_t code = 0;
};

// Reads byte 0 unchecked, so `text` must not be empty; cleanUtf8 calls it only while text is left.
Utf8Character firstCharacter(std::string_view text) {
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(text[at]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        return {1, lead};
    }
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return {};
    }
    if (text.size() < length) {
        return {};
    }
    for (std::size_t n = 1; n < length; ++n) {
        if ((byte(n) & 0xC0u) != 0x80u) {
            return {};
        }
        // Each following byte adds six bits: for E2 82 AC the code goes from 0x2 to 0x82 to
        // 0x20AC.
        code = code << 6 | (byte(n) & 0x3Fu);
    }
    // Indexed by length. E0 80 80 decodes to 0, below the 0x800 that three bytes must reach, so it
    // is refused as overlong.
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return {};
    }
    return {length, code};
}

bool isControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

}  // namespace

std::string glyphsUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        text += glyphUtf8(static_cast<std::uint8_t>(c));
    }
    return text;
}

PlanetCells planetCells(const PlanetRow& row) {
    PlanetCells cells;
    cells.id = glyphsUtf8(withoutLeadingBlanks(withoutTrailingBlanks(row.id)));
    cells.marker = glyphsUtf8(withoutTrailingBlanks(row.shownMarker));
    cells.name = glyphsUtf8(withoutTrailingBlanks(row.shownName));
    cells.netWorth = std::to_string(row.netWorth);
    cells.netWorthPercent = figureText(row.netWorthPercent, percentFigure.decimals);
    cells.regions = std::to_string(row.regions);
    cells.regionsPercent = figureText(row.regionsPercent, percentFigure.decimals);
    cells.score = std::to_string(row.score);
    cells.realms = std::to_string(row.realms);
    return cells;
}

std::string isoDate(const CalendarDate& date) {
    // Room for three ints of up to 11 characters each, two dashes and the closing zero.
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::string cleanUtf8(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    while (!text.empty()) {
        const Utf8Character character = firstCharacter(text);
        if (character.length == 0) {
            clean += replacementCharacter;
            // Drops one byte only, so a valid character right after a broken sequence survives: E2
            // 82 41 gives two replacement characters, then "A".
            text.remove_prefix(1);
            continue;
        }
        if (isControl(character.code)) {
            clean += replacementCharacter;
        } else {
            clean += text.substr(0, character.length);
        }
        text.remove_prefix(character.length);
    }
    return clean;
}

}  // namespace vqr
