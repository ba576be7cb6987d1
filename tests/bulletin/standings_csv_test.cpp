#include "bulletin/standings_csv.h"

#include <gtest/gtest.h>

#include <string>

#include "support/csv_table.h"

namespace vqr {
namespace {

PlanetRow planetNamed(std::string id, std::string marker, std::string name) {
    PlanetRow row;
    row.id = std::move(id);
    row.shownMarker = std::move(marker);
    name.resize(31, ' ');
    row.shownName = std::move(name);
    row.netWorth = 3598188;
    row.netWorthPercent = 74.95;
    row.regions = -117;
    row.regionsPercent = -0.04;
    row.score = 0;
    row.realms = 1234;
    return row;
}

// The byte-order mark, the header and one row per planet, every row ended by CR LF; the
// figures as the JSON document gives them.
TEST(StandingsCsv, WritesTheHeaderAndARowPerPlanet) {
    Standings standings;
    standings.planets = {planetNamed("282", " ", "Drownwater"),
                         planetNamed("  7", "!", "Cassivar")};
    EXPECT_EQ(standingsCsv(standings),
              "\xEF\xBB\xBF"
              "id,marker,name,netWorth,netWorthPercent,regions,regionsPercent,score,realms\r\n"
              "282,,Drownwater,3598188,75.0,-117,-0.0,0,1234\r\n"
              "7,!,Cassivar,3598188,75.0,-117,-0.0,0,1234\r\n");
}

struct FieldCase {
    const char* what;
    const char* text;
    const char* field;
};

// Quotes only where a field needs them; a text a spreadsheet would run as a formula is made
// text by an apostrophe.
TEST(StandingsCsv, QuotesAFieldOnlyWhereItMust) {
    const FieldCase cases[] = {
        {"plain", "Zhaorun Spire", "Zhaorun Spire"},
        {"blanks around stay bare", "  Two  ", "  Two  "},
        {"a comma", "Tarsk, Holdfast", "\"Tarsk, Holdfast\""},
        {"quotes are doubled", "Say \"Hi\"", "\"Say \"\"Hi\"\"\""},
        {"a quote alone", "\"", "\"\"\"\""},
        {"a backslash needs nothing", "C:\\x", "C:\\x"},
        {"glyphs need nothing", "\u263a\u266a\u25d9 caf\u00e9", "\u263a\u266a\u25d9 caf\u00e9"},
        {"an empty field", "", ""},
        {"a formula", "=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"a plus", "+1+1", "'+1+1"},
        {"a minus", "-=Raiders=-", "'-=Raiders=-"},
        {"an at", "@SUM(A1)", "'@SUM(A1)"},
        {"a lone sign is no formula", "+", "+"},
        {"a sign inside is none", "A=B", "A=B"},
    };
    for (const FieldCase& c : cases) {
        EXPECT_EQ(csvTextField(c.text), c.field) << c.what;
    }
}

// What a strict reader gets back from a row of awkward names is each name as written.
TEST(StandingsCsv, ReadsBackAsTheNamesWere) {
    Standings standings;
    standings.planets = {planetNamed("1", "\"", "Tom \"Q\", & Co"),
                         planetNamed("2", ",", "Back\\slash \x01\x0d\x0a\x7f")};
    const std::string csv = standingsCsv(standings);
    ASSERT_EQ(csv.substr(0, 3), csvByteOrderMark);
    const std::vector<test::CsvRow> rows = test::readCsv(std::string_view(csv).substr(3));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1][1].text, "\"");
    EXPECT_EQ(rows[1][2].text, "Tom \"Q\", & Co");
    EXPECT_EQ(rows[2][1].text, ",");
    EXPECT_EQ(rows[2][2].text, "Back\\slash \u263a\u266a\u25d9\u2302");
    for (const test::CsvRow& row : rows) {
        EXPECT_EQ(row.size(), 9u);
    }
}

}  // namespace
}  // namespace vqr
