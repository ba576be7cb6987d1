#pragma once

#include <cstdint>
#include <string_view>

namespace vqr {

// The UTF-8 text of a code page 437 glyph. Bytes 1-31 and 127 show as their glyphs (a smiling
// face for 1, a house for 127); byte 0 shows as a blank. No byte ever maps to a control character.
std::string_view glyphUtf8(std::uint8_t glyph);

// The Unicode code point of a code page 437 glyph, as glyphUtf8 writes it.
char16_t glyphCodePoint(std::uint8_t glyph);

// The glyph in printable ASCII, for a terminal whose character set is not UTF-8: the line-drawing
// glyphs as look-alikes ("-", "=", "|", "+" at corners and junctions), accented letters as their
// base letter, byte 0 as a blank and every other glyph (bytes 1-31 and 127 too) as "?".
std::string_view glyphAscii(std::uint8_t glyph);

// The glyph's text in UTF-8, or in ASCII when `asciiOnly`.
inline std::string_view glyphText(std::uint8_t glyph, bool asciiOnly) {
    return asciiOnly ? glyphAscii(glyph) : glyphUtf8(glyph);
}

}  // namespace vqr
