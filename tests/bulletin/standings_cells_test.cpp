#include "bulletin/standings_cells.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace vqr {
namespace {

PlanetRow rowNamed(std::string id, std::string marker, std::string name) {
    PlanetRow row;
    row.id = std::move(id);
    row.shownMarker = std::move(marker);
    name.resize(31, ' ');
    row.shownName = std::move(name);
    return row;
}

struct TextCase {
    const char* what;
    PlanetRow row;
    const char* id;
    const char* marker;
    const char* name;
};

// Each byte comes out as the glyph the screen shows for it: control bytes as their code page 437
// glyphs, a zero byte as a blank, bytes above 127 as their letters and signs; blanks that end a
// field (a zero byte shows as one) are dropped, those inside it kept.
TEST(PlanetCells, GiveEachByteAsTheGlyphTheScreenShows) {
    const TextCase cases[] = {
        {"plain", rowNamed("282", " ", "Drownwater"), "282", "", "Drownwater"},
        {"a right-aligned id and a marker", rowNamed("  7", "!", "Cassivar"), "7", "!", "Cassivar"},
        {"a zero-byte marker and trailing zero bytes",
         rowNamed(std::string("\0\0"
                              "5",
                              3),
                  std::string(1, '\0'), std::string("Nul\0Inside\0\0\0", 13)),
         "5", "", "Nul Inside"},
        {"a leading blank is the name's own", rowNamed(" 12", "*", "  Two Blanks"), "12", "*",
         "  Two Blanks"},
        {"control bytes",
         rowNamed("\x01\x02\x03", "\x7f",
                  "Bell\x07Tab\x09"
                  "Esc\x1b"),
         "\u263a\u263b\u2665", "\u2302", "Bell\u2022Tab\u25cbEsc\u2190"},
        {"bytes above 127", rowNamed("\xb3\xc4\xcd", "\xfe", "Caf\x82 \xe0\xe1\xe9 \xff!"),
         "\u2502\u2500\u2550", "\u25a0", "Caf\u00e9 \u03b1\u00df\u0398 \u00a0!"},
        {"quotes, commas and backslashes stay", rowNamed("1,2", "\"", "Tom \"Q\", C:\\x"), "1,2",
         "\"", "Tom \"Q\", C:\\x"},
        {"a name filling all 31 bytes", rowNamed("1", " ", std::string(30, 'x') + "y"), "1", "",
         "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxy"},
    };
    for (const TextCase& c : cases) {
        const PlanetCells cells = planetCells(c.row);
        EXPECT_EQ(cells.id, c.id) << c.what;
        EXPECT_EQ(cells.marker, c.marker) << c.what;
        EXPECT_EQ(cells.name, c.name) << c.what;
    }
}

// The figures as the screen's cells hold them: whole numbers in full, even past their field's
// width, and each share with its one decimal, rounded on its decimal digits.
TEST(PlanetCells, GiveTheFiguresAsTheScreenRoundsThem) {
    PlanetRow row = rowNamed("1", " ", "A");
    row.netWorth = std::numeric_limits<std::int32_t>::min();
    row.regions = 1'000'000'000;  // the field shows %1,000,000,000
    row.score = 0;
    row.realms = 1234;  // the field shows %1234
    row.netWorthPercent = 12.35;
    row.regionsPercent = -0.04;
    const PlanetCells cells = planetCells(row);
    EXPECT_EQ(cells.netWorth, "-2147483648");
    EXPECT_EQ(cells.regions, "1000000000");
    EXPECT_EQ(cells.score, "0");
    EXPECT_EQ(cells.realms, "1234");
    EXPECT_EQ(cells.netWorthPercent, "12.4");
    EXPECT_EQ(cells.regionsPercent, "-0.0");
}

TEST(IsoDate, IsYearMonthDay) {
    EXPECT_EQ(isoDate({2027, 1, 2}), "2027-01-02");
    EXPECT_EQ(isoDate({1999, 12, 31}), "1999-12-31");
}

// What comes from outside the league's files reaches a web page as text: valid UTF-8 is kept,
// and what is no character, or a control character, becomes U+FFFD.
TEST(CleanUtf8, KeepsValidCharactersAndReplacesTheRest) {
    const std::pair<std::string, std::string> cases[] = {
        {"/srv/league", "/srv/league"},
        {"/srv/ligue \xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\x8d", "/srv/ligue été € 🌍"},
        {"esc\x1b[2J bell\x07 del\x7f", "esc\uFFFD[2J bell\uFFFD del\uFFFD"},
        {"c1 \xc2\x9b", "c1 \uFFFD"},                    // U+009B, a control
        {"latin-1 \xe9t\xe9", "latin-1 \uFFFDt\uFFFD"},  // no UTF-8
        {"overlong \xc0\xaf \xe0\x80\xaf", "overlong \uFFFD\uFFFD \uFFFD\uFFFD\uFFFD"},
        {"surrogate \xed\xa0\x80", "surrogate \uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF \xf4\x90\x80\x80", "past U+10FFFF \uFFFD\uFFFD\uFFFD\uFFFD"},
        {"cut short \xe2\x82", "cut short \uFFFD\uFFFD"},
        {std::string("nul\0", 4), "nul\uFFFD"},
    };
    for (const auto& [text, clean] : cases) {
        EXPECT_EQ(cleanUtf8(text), clean) << text;
    }
}

}  // namespace
}  // namespace vqr
