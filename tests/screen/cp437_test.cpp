#include "screen/cp437.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vqr {
namespace {

struct AsciiCase {
    std::uint8_t glyph;
    std::string_view ascii;
};
void PrintTo(const AsciiCase& c, std::ostream* out) {
    *out << "byte " << int{c.glyph};
}

class GlyphAscii : public testing::TestWithParam<AsciiCase> {};

TEST_P(GlyphAscii, IsItsLookAlike) {
    EXPECT_EQ(glyphAscii(GetParam().glyph), GetParam().ascii);
}

INSTANTIATE_TEST_SUITE_P(
    Glyphs, GlyphAscii,
    testing::Values(
        // Blank, controls and the house.
        AsciiCase{0x00, " "}, AsciiCase{0x01, "?"}, AsciiCase{0x07, "?"}, AsciiCase{0x0A, "?"},
        AsciiCase{0x1B, "?"}, AsciiCase{0x1F, "?"}, AsciiCase{0x7F, "?"},
        // Printable ASCII is itself.
        AsciiCase{0x20, " "}, AsciiCase{'A', "A"}, AsciiCase{'~', "~"}, AsciiCase{'?', "?"},
        // Accented letters as their base letter.
        AsciiCase{0x80, "C"}, AsciiCase{0x81, "u"}, AsciiCase{0x82, "e"}, AsciiCase{0x8F, "A"},
        AsciiCase{0x90, "E"}, AsciiCase{0x98, "y"}, AsciiCase{0x9A, "U"}, AsciiCase{0xA4, "n"},
        AsciiCase{0xA5, "N"},
        // Rules, bars, corners and junctions.
        AsciiCase{0xC4, "-"}, AsciiCase{0xCD, "="}, AsciiCase{0xB3, "|"}, AsciiCase{0xBA, "|"},
        AsciiCase{0xBC, "+"}, AsciiCase{0xC9, "+"}, AsciiCase{0xDA, "+"}, AsciiCase{0xD9, "+"},
        AsciiCase{0xC5, "+"}, AsciiCase{0xCE, "+"}, AsciiCase{0xB4, "+"},
        // Everything else above 127: ligatures, currency, shades, blocks, Greek, mathematics.
        AsciiCase{0x91, "?"}, AsciiCase{0x9C, "?"}, AsciiCase{0xA8, "?"}, AsciiCase{0xB0, "?"},
        AsciiCase{0xDB, "?"}, AsciiCase{0xDF, "?"}, AsciiCase{0xE0, "?"}, AsciiCase{0xE1, "?"},
        AsciiCase{0xF1, "?"}, AsciiCase{0xFE, "?"}, AsciiCase{0xFF, "?"}));

// The code point of a glyph's UTF-8 text (at most three bytes).
char32_t codePoint(std::string_view utf8) {
    const auto byte = [&](std::size_t i) { return static_cast<char32_t>(utf8[i] & 0xFF); };
    switch (utf8.size()) {
        case 1:
            return byte(0);
        case 2:
            return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
        default:
            return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    }
}

// Over all 256 bytes: one printable ASCII character each, and every line-drawing glyph of the
// UTF-8 table drawn with a line-drawing look-alike.
TEST(GlyphAsciiTable, EveryByteIsOnePrintableCharacterAndEveryLineALookAlike) {
    for (int value = 0; value < 256; ++value) {
        const auto glyph = static_cast<std::uint8_t>(value);
        const std::string_view ascii = glyphAscii(glyph);
        ASSERT_EQ(ascii.size(), 1u) << "byte " << value;
        EXPECT_TRUE(ascii[0] >= ' ' && ascii[0] < 127) << "byte " << value;
        const char32_t code = codePoint(glyphUtf8(glyph));
        const bool lineDrawing = code >= 0x2500 && code < 0x2580;
        EXPECT_EQ(lineDrawing,
                  std::string_view("-=|+").find(ascii[0]) != std::string_view::npos && value >= 128)
            << "byte " << value << " shows as '" << ascii << "'";
        EXPECT_EQ(glyphText(glyph, true), ascii);
        EXPECT_EQ(glyphText(glyph, false), glyphUtf8(glyph));
    }
}

}  // namespace
}  // namespace vqr
