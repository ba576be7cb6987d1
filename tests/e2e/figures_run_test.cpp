// The report's figures written as data (--format=json, --format=csv) against the report's own
// screens: each league is also run as plain text, and the test support lays the figures of the
// JSON document and of the CSV table out as the report lays out its rows; the pages so made must
// be the plain-text run's, byte for byte.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "support/csv_table.h"
#include "support/diagnostic_texts.h"
#include "support/error_lines.h"
#include "support/league_files.h"
#include "support/league_generator.h"
#include "support/piped_run.h"
#include "support/platform_skips.h"
#include "support/program_run_posix.h"
#include "support/temp_dir.h"
#include "support/test_name.h"

namespace vqr {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using test::ExpectedPlanet;
using test::LeagueExpectation;
using test::ProgramResult;
using test::TempDir;

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

const std::vector<std::string> csvHeader = {
    "id",      "marker",         "name",  "netWorth", "netWorthPercent",
    "regions", "regionsPercent", "score", "realms"};

// The league folder as the program names it: under Wine, on the drive that holds the root.
std::string expectedLeague(const TempDir& folder) {
    std::string path = fs::canonical(folder.path()).string();
    if (std::getenv("VQRINFO_WINDOWS_RUNNER") != nullptr) {
        for (char& c : path) {
            c = c == '/' ? '\\' : c;
        }
        path = "Z:" + path;
    }
    return path;
}

// "YYYY-MM-DD" as the title shows it: "MM-DD-YYYY".
std::string titleDate(const std::string& iso) {
    if (!std::regex_match(iso, std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2}"))) {
        throw std::runtime_error("no ISO 8601 date: " + iso);
    }
    return iso.substr(5, 2) + "-" + iso.substr(8, 2) + "-" + iso.substr(0, 4);
}

// A text of the data as the screen's bytes: the generated leagues' names are ASCII, and a blank
// shows where a zero byte stood.
std::string screenBytes(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) > 127) {
            throw std::runtime_error("a glyph beyond ASCII in a generated league: " + text);
        }
    }
    return text;
}

// A share with its one decimal in the report's "###.#" field.
std::string percentField(double share) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", share);
    const std::string digits = text;
    return digits.size() <= 5 ? std::string(5 - digits.size(), ' ') + digits : "%" + digits;
}

// One table row from the texts of its nine cells, in the header's order.
ExpectedPlanet rowOf(const std::vector<std::string>& cells) {
    ExpectedPlanet planet;
    const std::string id = screenBytes(cells.at(0));
    planet.id = std::string(3 - std::min<std::size_t>(3, id.size()), ' ') + id;
    planet.shownMarker = cells.at(1).empty() ? ' ' : screenBytes(cells.at(1)).at(0);
    planet.shownName = screenBytes(cells.at(2));
    planet.shownName.resize(31, ' ');
    planet.netWorth = std::stoll(cells.at(3));
    planet.netWorthPercent = percentField(std::stod(cells.at(4)));
    planet.regions = std::stoll(cells.at(5));
    planet.regionsPercent = percentField(std::stod(cells.at(6)));
    planet.score = std::stoll(cells.at(7));
    planet.realms = std::stoll(cells.at(8));
    return planet;
}

// A cell of a planet object as text: a string as it is, a number as JSON wrote it.
std::string cellText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

long long integerOf(const Json& object, const char* key) {
    const Json& value = object.at(key);
    if (!value.is_number_integer()) {
        throw std::runtime_error(std::string(key) + " is no integer: " + value.dump());
    }
    return value.get<long long>();
}

test::ExpectedSummary summaryOf(const Json& document) {
    const Json& totals = document.at("totals");
    const Json& perPlanet = document.at("averagePerPlanet");
    const Json& perRealm = document.at("averagePerRealm");
    test::ExpectedSummary s;
    s.planetCount = integerOf(totals, "planets");
    s.totalNetWorth = integerOf(totals, "netWorth");
    s.totalRegions = integerOf(totals, "regions");
    s.totalScore = integerOf(totals, "score");
    s.totalRealms = integerOf(totals, "realms");
    s.netWorthPerPlanet = integerOf(perPlanet, "netWorth");
    s.regionsPerPlanet = integerOf(perPlanet, "regions");
    s.scorePerPlanet = integerOf(perPlanet, "score");
    s.realmsPerPlanet = integerOf(perPlanet, "realms");
    s.netWorthPerRealm = integerOf(perRealm, "netWorth");
    s.regionsPerRealm = integerOf(perRealm, "regions");
    s.scorePerRealm = integerOf(perRealm, "score");
    return s;
}

// The names of an object's members, in order.
std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

// The report's pages as the plain-text mode writes them, for these rows and that summary.
std::string pagesOf(std::vector<ExpectedPlanet> planets, const test::ExpectedSummary& summary,
                    const std::string& date) {
    LeagueExpectation expected;
    expected.planets = std::move(planets);
    expected.summaryDrawn = true;
    expected.summary = summary;
    return test::plainPages(test::expectedPages(expected, date));
}

struct FiguresLeague {
    const char* what;
    std::function<void(const TempDir&)> write;
};
void PrintTo(const FiguresLeague& league, std::ostream* out) {
    *out << league.what;
}

FiguresLeague generated(const char* what, test::LeagueShape shape) {
    return {what, [shape](const TempDir& folder) {
                test::writeLeagueFiles(folder, test::generateLeague(shape));
            }};
}

// Planets whose figures tie, with shares that fall on a half of their last decimal as decimals
// (0.25 %, 0.45 %, 0.15 %: the last two lie just below it as doubles, yet the screen rounds
// them up).
void writeTiedLeague(const TempDir& folder) {
    std::vector<test::LeaguePlanet> planets = test::madeUpPlanets(4);
    const long long netWorths[] = {5, 5, 9, 1981};
    const long long regions[] = {3, 3, 19, 1975};
    for (std::size_t n = 0; n < planets.size(); ++n) {
        planets[n].netWorth = netWorths[n];
        planets[n].regions = regions[n];
        planets[n].score = 500;
        planets[n].realms = 1;
    }
    test::writeLeague(folder, planets);
}

class FiguresRun : public testing::TestWithParam<FiguresLeague> {};

// Every JSON value is the figure of its cell on the report's screen: laid out as the report
// lays out its rows, the document's figures give the plain-text run's pages, byte for byte.
TEST_P(FiguresRun, TheJsonDocumentHoldsTheFiguresTheScreenShows) {
    TempDir folder;
    GetParam().write(folder);
    const ProgramResult text = test::runProgram(folder.path(), {"--format=text"});
    const ProgramResult json = test::runProgram(folder.path(), {"--format=json"});
    ASSERT_EQ(text.status, 0) << text.errors;
    ASSERT_EQ(json.status, 0) << json.errors;
    EXPECT_EQ(json.errors, "");

    const Json document = Json::parse(json.output);
    EXPECT_EQ(keysOf(document),
              (std::vector<std::string>{"format", "version", "date", "league", "planets", "totals",
                                        "averagePerPlanet", "averagePerRealm"}));
    EXPECT_EQ(document.at("format"), "vqrinfo-standings");
    EXPECT_EQ(document.at("version"), 1);
    EXPECT_EQ(document.at("league"), expectedLeague(folder));
    std::vector<ExpectedPlanet> rows;
    for (const Json& planet : document.at("planets")) {
        ASSERT_EQ(keysOf(planet), csvHeader);
        std::vector<std::string> cells;
        for (const std::string& key : csvHeader) {
            cells.push_back(cellText(planet.at(key)));
            EXPECT_EQ(planet.at(key).is_string(), key == "id" || key == "marker" || key == "name");
        }
        rows.push_back(rowOf(cells));
    }
    const test::ExpectedSummary summary = summaryOf(document);
    EXPECT_EQ(summary.planetCount, static_cast<long long>(rows.size()));
    EXPECT_EQ(pagesOf(rows, summary, titleDate(document.at("date"))), text.output);

    // Each share is written with its one decimal, as the screen shows it.
    const std::regex share("\"(netWorth|regions)Percent\": ([^,}]*)");
    std::size_t shares = 0;
    for (std::sregex_iterator at(json.output.begin(), json.output.end(), share), end; at != end;
         ++at, ++shares) {
        EXPECT_TRUE(std::regex_match((*at)[2].str(), std::regex("-?(0|[1-9][0-9]*)\\.[0-9]")))
            << (*at)[0];
    }
    EXPECT_EQ(shares, 2 * rows.size());
}

// Every CSV value is the figure of its cell on the screen, and the JSON document's value.
TEST_P(FiguresRun, TheCsvTableHoldsTheFiguresTheScreenShows) {
    TempDir folder;
    GetParam().write(folder);
    const ProgramResult text = test::runProgram(folder.path(), {"--format=text"});
    const ProgramResult json = test::runProgram(folder.path(), {"--format=json"});
    const ProgramResult csv = test::runProgram(folder.path(), {"--format=csv"});
    ASSERT_EQ(text.status, 0) << text.errors;
    ASSERT_EQ(csv.status, 0) << csv.errors;
    EXPECT_EQ(csv.errors, "");

    ASSERT_EQ(csv.output.substr(0, 3), byteOrderMark);
    const std::vector<test::CsvRow> table = test::readCsv(std::string_view(csv.output).substr(3));
    ASSERT_FALSE(table.empty());
    std::vector<std::string> header;
    for (const test::CsvField& field : table.front()) {
        header.push_back(field.text);
    }
    EXPECT_EQ(header, csvHeader);

    const Json document = Json::parse(json.output);
    const Json& planets = document.at("planets");
    ASSERT_EQ(table.size(), planets.size() + 1);
    std::vector<ExpectedPlanet> rows;
    for (std::size_t n = 1; n < table.size(); ++n) {
        ASSERT_EQ(table[n].size(), csvHeader.size()) << "row " << n;
        std::vector<std::string> cells;
        for (std::size_t c = 0; c < csvHeader.size(); ++c) {
            cells.push_back(table[n][c].text);
            EXPECT_EQ(table[n][c].text, cellText(planets[n - 1].at(csvHeader[c])))
                << "row " << n << ", " << csvHeader[c];
        }
        rows.push_back(rowOf(cells));
    }
    EXPECT_EQ(pagesOf(rows, summaryOf(document), titleDate(document.at("date"))), text.output);
}

INSTANTIATE_TEST_SUITE_P(
    Leagues, FiguresRun,
    testing::Values(
        generated("one planet", {.seed = 501, .planets = 1}),
        generated("40 planets, one page", {.seed = 502, .planets = 40, .fractions = true}),
        generated("41 planets, the last alone on a second page",
                  {.seed = 503, .planets = 41, .negatives = true}),
        generated("255 planets on seven pages, repeated and look-alike names",
                  {.seed = 504,
                   .planets = 255,
                   .fractions = true,
                   .duplicatePercent = 5,
                   .lookAlikePercent = 5}),
        generated("lookups that find no match", {.seed = 505, .planets = 60, .missingPercent = 30}),
        generated("zero bytes in names, odd line ends", {.seed = 506,
                                                         .planets = 20,
                                                         .lineEnds = test::LineEnds::Mixed,
                                                         .ctrlZ = true,
                                                         .nulBytes = true}),
        generated("figures near the 32-bit limits",
                  {.seed = 507, .planets = 5, .limits = test::Limits::NearLimit}),
        generated("small figures",
                  {.seed = 508, .planets = 30, .smallestNetWorth = 0, .largestNetWorth = 900}),
        FiguresLeague{"tied figures and shares on a half", writeTiedLeague}),
    [](const testing::TestParamInfo<FiguresLeague>& param) {
        return test::testNameOf(param.param.what);
    });

// A run that ends after a failure, its questions answered no.
struct FailedLeague {
    const char* what;
    std::function<void(const TempDir&)> write;
    int failure;
    const char* text;                     // the failure's standard text
    std::vector<std::string> diagnostic;  // lines the error trap's screen shows of it
};
void PrintTo(const FailedLeague& league, std::ostream* out) {
    *out << league.what;
}

FailedLeague failedGenerated(const char* what, test::LeagueShape shape, const char* text) {
    return {what,
            [shape](const TempDir& folder) {
                test::writeLeagueFiles(folder, test::generateLeague(shape));
            },
            test::generateLeague(shape).expected.failure, text,
            test::generateLeague(shape).expected.diagnostic};
}

// The causes a run said on standard error, without the program's name, each joined again where
// it went on in the next line.
std::vector<std::string> causeLines(const std::string& said) {
    const std::string errors = test::joinedErrorLines(said);
    std::vector<std::string> causes;
    for (std::size_t at = 0; at < errors.size();) {
        const std::size_t end = errors.find('\n', at);
        std::string line = errors.substr(at, end - at);
        if (line.starts_with("vqrinfo: ")) {
            line.erase(0, 9);
        }
        causes.push_back(line);
        at = end == std::string::npos ? errors.size() : end + 1;
    }
    return causes;
}

class FailedFiguresRun : public testing::TestWithParam<FailedLeague> {};

// The JSON document of a failed run tells its failures, as its screen and its cause lines do,
// and holds no planets; the CSV run writes nothing; both end with 1.
TEST_P(FailedFiguresRun, TellsTheFailuresInJsonAndWritesNoCsv) {
    const FailedLeague& league = GetParam();
    TempDir folder;
    league.write(folder);
    const ProgramResult text = test::runProgram(folder.path(), {"--format=text"});
    const ProgramResult json = test::runProgram(folder.path(), {"--format=json"});
    const ProgramResult csv = test::runProgram(folder.path(), {"--format=csv"});
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(csv.status, 1);
    // The screen shows the failure's diagnostic.
    ASSERT_FALSE(league.diagnostic.empty());
    for (const std::string& line : league.diagnostic) {
        EXPECT_NE(text.output.find(line), std::string::npos) << line;
    }

    const Json document = Json::parse(json.output);
    EXPECT_EQ(keysOf(document),
              (std::vector<std::string>{"format", "version", "date", "league", "failures"}));
    EXPECT_EQ(document.at("league"), expectedLeague(folder));
    const std::vector<std::string> causes = causeLines(json.errors);
    EXPECT_EQ(causeLines(text.errors), causes);
    const Json& failures = document.at("failures");
    ASSERT_EQ(failures.size(), causes.size());
    for (std::size_t n = 0; n < failures.size(); ++n) {
        EXPECT_EQ(keysOf(failures[n]), (std::vector<std::string>{"number", "text", "cause"}));
        EXPECT_EQ(failures[n].at("number"), league.failure);
        EXPECT_EQ(failures[n].at("text"), league.text);
        EXPECT_EQ(failures[n].at("cause"), causes[n]);
    }

    EXPECT_EQ(csv.output, "");
    EXPECT_EQ(csv.errors, json.errors);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedFiguresRun,
    testing::Values(
        FailedLeague{"a missing standings file",
                     [](const TempDir& folder) {
                         test::writeLeague(folder, test::madeUpPlanets(3));
                         fs::remove(folder.path() / "SCORE.LST");
                     },
                     53,
                     "File not found",
                     {test::diagnostic::notFoundAdvice, test::diagnostic::produceAdvice}},
        failedGenerated("a score past the 32-bit range on the third page",
                        {.seed = 511, .planets = 90, .limits = test::Limits::FigurePastLimit},
                        "Overflow"),
        failedGenerated("a net worth total past the 32-bit range",
                        {.seed = 512, .planets = 4, .limits = test::Limits::SumPastLimit},
                        "Overflow"),
        failedGenerated("no realms", {.seed = 513, .planets = 10, .noRealms = true},
                        "Division by zero"),
        failedGenerated("no planets", {.seed = 514, .planets = 0}, "Overflow")),
    [](const testing::TestParamInfo<FailedLeague>& param) {
        return test::testNameOf(param.param.what);
    });

// The characters of a UTF-8 text, one string each: the cells of a screen row.
std::vector<std::string> cellsOf(const std::string& row) {
    std::vector<std::string> cells;
    for (std::size_t at = 0; at < row.size();) {
        std::size_t length = 1;
        while (at + length < row.size() &&
               (static_cast<unsigned char>(row[at + length]) & 0xC0) == 0x80) {
            ++length;
        }
        cells.push_back(row.substr(at, length));
        at += length;
    }
    return cells;
}

std::string joined(const std::vector<std::string>& cells, std::size_t first, std::size_t count) {
    std::string text;
    for (std::size_t n = first; n < first + count && n < cells.size(); ++n) {
        text += cells[n];
    }
    return text;
}

struct AwkwardName {
    char marker;
    const char* name;         // the bytes of the standings files
    const char* markerGlyph;  // the marker as the screen shows it; empty for a blank
    const char* glyphs;       // the name as the screen shows it
    const char* csvFields;    // the marker's and the name's CSV fields, as written
};

const AwkwardName awkwardNames[] = {
    {'"', "Tom \"Q\" Smith", "\"", "Tom \"Q\" Smith", R"("""","Tom ""Q"" Smith")"},
    {',', "Tarsk, Holdfast", ",", "Tarsk, Holdfast", R"(",","Tarsk, Holdfast")"},
    {'\\', R"(C:\VQR\path\)", R"(\)", R"(C:\VQR\path\)", R"(\,C:\VQR\path\)"},
    {'\x01', "Ctl \x01\x02\x07\x08\x09\x0b\x0c\x1b\x7f", "\u263a",
     "Ctl \u263a\u263b\u2022\u25d8\u25cb\u2642\u2640\u2190\u2302",
     "\u263a,Ctl \u263a\u263b\u2022\u25d8\u25cb\u2642\u2640\u2190\u2302"},
    {'\xfe',
     "Caf\x82 \x81"
     "ber \xe1\xe0 \xb0\xdb\xfe",
     "\u25a0",
     "Caf\u00e9 \u00fc"
     "ber \u00df\u03b1 \u2591\u2588\u25a0",
     "\u25a0,Caf\u00e9 \u00fc"
     "ber \u00df\u03b1 \u2591\u2588\u25a0"},
    // A spreadsheet would run it: an apostrophe makes it text.
    {'+', "=HYPERLINK(\"http://x\")", "+", "=HYPERLINK(\"http://x\")",
     R"x(+,"'=HYPERLINK(""http://x"")")x"},
    {' ', "Abcdefghijklmnopqrstuvwxyz 1234", "", "Abcdefghijklmnopqrstuvwxyz 1234",
     ",Abcdefghijklmnopqrstuvwxyz 1234"},
    {'*', "\x1b[2J\x1b]0;owned\x07", "*", "\u2190[2J\u2190]0;owned\u2022",
     "*,\u2190[2J\u2190]0;owned\u2022"},
};

// Names with quotes, commas, backslashes, control bytes and bytes above 127 come out as the
// screen shows them (the screen shows a name's first 23 glyphs, the data all 31), quoted in the
// CSV table where they must be.
TEST(AwkwardNames, ComeOutAsTheScreenShowsThem) {
    std::vector<test::LeaguePlanet> planets =
        test::madeUpPlanets(static_cast<int>(std::size(awkwardNames)));
    for (std::size_t n = 0; n < planets.size(); ++n) {
        planets[n].marker = awkwardNames[n].marker;
        planets[n].name = awkwardNames[n].name;
    }
    TempDir folder;
    test::writeLeague(folder, planets);
    const ProgramResult text = test::runProgram(folder.path(), {"--format=text"});
    const ProgramResult json = test::runProgram(folder.path(), {"--format=json"});
    const ProgramResult csv = test::runProgram(folder.path(), {"--format=csv"});
    ASSERT_EQ(text.status + json.status + csv.status, 0) << text.errors << json.errors;

    const Json document = Json::parse(json.output);
    const std::vector<test::CsvRow> table = test::readCsv(std::string_view(csv.output).substr(3));
    std::vector<std::vector<std::string>> screenRows;
    for (std::size_t at = 0, end; at < text.output.size(); at = end + 1) {
        end = std::min(text.output.find('\n', at), text.output.size());
        screenRows.push_back(cellsOf(text.output.substr(at, end - at)));
    }
    for (std::size_t n = 0; n < planets.size(); ++n) {
        const AwkwardName& awkward = awkwardNames[n];
        const std::string& id = planets[n].id;
        SCOPED_TRACE(awkward.glyphs);
        std::vector<const Json*> inJson;
        for (const Json& planet : document.at("planets")) {
            if (planet.at("id") == id) {
                inJson.push_back(&planet);
            }
        }
        ASSERT_EQ(inJson.size(), 1u);
        EXPECT_EQ(inJson[0]->at("marker"), awkward.markerGlyph);
        EXPECT_EQ(inJson[0]->at("name"), awkward.glyphs);

        const std::size_t row = csv.output.find("\r\n" + id + ",");
        ASSERT_NE(row, std::string::npos);
        EXPECT_EQ(csv.output.substr(row, 3 + id.size() + std::strlen(awkward.csvFields) + 1),
                  "\r\n" + id + "," + awkward.csvFields + ",");
        for (const test::CsvRow& fields : table) {
            if (fields.at(0).text == id) {
                EXPECT_EQ(fields.at(1).text, awkward.markerGlyph);
                const std::string name = fields.at(2).text;
                EXPECT_EQ(name.starts_with('\'') ? name.substr(1) : name, awkward.glyphs);
            }
        }

        // The screen's row of the planet: its id, its marker and the first 23 glyphs of its name.
        std::vector<std::string> nameCells = cellsOf(awkward.glyphs);
        nameCells.resize(23, " ");
        const std::string idCell = std::string(3 - id.size(), ' ') + id;
        int shown = 0;
        for (const std::vector<std::string>& cells : screenRows) {
            if (cells.size() < 27 || joined(cells, 0, 3) != idCell) {
                continue;
            }
            ++shown;
            EXPECT_EQ(cells[3], *awkward.markerGlyph == '\0' ? " " : awkward.markerGlyph);
            EXPECT_EQ(joined(cells, 4, 23), joined(nameCells, 0, 23));
        }
        EXPECT_EQ(shown, 1) << "rows of planet " << id;
    }
}

// A Python interpreter that has the jsonschema module; empty when there is none.
std::string schemaInterpreter() {
    for (const std::string python : {"python3", "/usr/bin/python3"}) {
        const std::string probe = python + " -c 'import jsonschema' >/dev/null 2>&1";
        if (std::system(probe.c_str()) == 0) {
            return python;
        }
    }
    return {};
}

// The documents of generated leagues, of a league of awkward names and of failed runs all hold to
// the schema that doc/ publishes, as a validator of its own reads it.
TEST(StandingsSchema, HoldsForTheDocumentsOfGeneratedLeagues) {
    const std::string python = schemaInterpreter();
    if (python.empty()) {
        GTEST_SKIP() << "no python3 here has the jsonschema module (Debian package "
                        "python3-jsonschema): the documents are not validated against the schema";
    }
    std::vector<FiguresLeague> leagues;
    for (const FiguresLeague& league :
         {generated("one planet", {.seed = 521, .planets = 1}),
          generated("41 planets", {.seed = 522, .planets = 41}),
          generated("255 planets", {.seed = 523,
                                   .planets = 255,
                                   .fractions = true,
                                   .negatives = true,
                                   .missingPercent = 10}),
          generated("near the limits",
                    {.seed = 524, .planets = 5, .limits = test::Limits::NearLimit}),
          FiguresLeague{"ties", writeTiedLeague}}) {
        leagues.push_back(league);
    }
    leagues.push_back({"awkward names", [](const TempDir& folder) {
                           std::vector<test::LeaguePlanet> planets = test::madeUpPlanets(8);
                           for (std::size_t n = 0; n < planets.size(); ++n) {
                               planets[n].marker = awkwardNames[n].marker;
                               planets[n].name = awkwardNames[n].name;
                           }
                           test::writeLeague(folder, planets);
                       }});
    leagues.push_back({"a missing standings file", [](const TempDir& folder) {
                           test::writeLeague(folder, test::madeUpPlanets(3));
                           fs::remove(folder.path() / "SCORE.LST");
                       }});
    leagues.push_back(generated("no realms", {.seed = 525, .planets = 10, .noRealms = true}));

    TempDir documents;
    std::string command = python + " '" VQR_E2E_SOURCE_DIR "/validate-json.py' '" VQR_DOC_DIR
                                   "/vqrinfo-standings.schema.json'";
    for (std::size_t n = 0; n < leagues.size(); ++n) {
        TempDir folder;
        leagues[n].write(folder);
        const ProgramResult json = test::runProgram(folder.path(), {"--format=json"});
        ASSERT_FALSE(json.output.empty()) << leagues[n].what;
        const std::string name = "document-" + std::to_string(n) + ".json";
        command += " '" + documents.write(name, json.output).string() + "'";
    }
    const TempDir scratch;
    const std::string said = (scratch.path() / "said.txt").string();
    const int status = std::system((command + " >'" + said + "' 2>&1").c_str());
    EXPECT_EQ(status, 0) << scratch.read("said.txt");
}

// A run of `arguments` in `folder` whose keys are the bytes of `keys`, with `environment`.
ProgramResult runWithKeys(const TempDir& folder, const std::vector<std::string>& arguments,
                          const std::string& keys, test::EnvironmentEntries environment = {}) {
    const TempDir scratch;
    const std::string input = scratch.write("keys", keys).string();
    const int fd = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw std::runtime_error("cannot open " + input);
    }
    ProgramResult result = test::runProgram(test::ProgramOptions{.arguments = arguments,
                                                                 .directory = folder.path(),
                                                                 .environment = environment,
                                                                 .input = fd});
    ::close(fd);
    return result;
}

// The error trap's runs as the data formats tell them: the failures of every run the trap
// started over, in order; and after a retry that succeeds, that run's report alone.
TEST(FiguresRestart, TellTheRunsTheErrorTrapStartedOver) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    TempDir league;
    test::writeLeague(league, test::madeUpPlanets(5));
    const ProgramResult whole = test::runProgram(league.path(), {"--format=json"});
    const std::string score = league.read("SCORE.LST");
    fs::remove(league.path() / "SCORE.LST");

    // The companion is not run, the retry is asked for once: two runs fail alike.
    const ProgramResult twice = runWithKeys(league, {"--format=json"}, "ny");
    EXPECT_EQ(twice.status, 1);
    const Json failures = Json::parse(twice.output).at("failures");
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0], failures[1]);
    EXPECT_EQ(failures[0].at("number"), 53);
    EXPECT_EQ(causeLines(twice.errors).size(), 2u);
    const ProgramResult twiceCsv = runWithKeys(league, {"--format=csv"}, "ny");
    EXPECT_EQ(twiceCsv.status, 1);
    EXPECT_EQ(twiceCsv.output, "");
    EXPECT_EQ(twiceCsv.errors, twice.errors);

    // A companion that puts the standings file back, and a retry: the report of the second run.
    const TempDir bin;
    bin.write("SCORE.LST", score);
    const fs::path companion = bin.write(
        "interpreter", "#!/bin/sh\ncp '" + (bin.path() / "SCORE.LST").string() + "' SCORE.LST\n");
    fs::permissions(companion, fs::perms::owner_all);
    for (const char* format : {"--format=json", "--format=csv"}) {
        fs::remove(league.path() / "SCORE.LST");
        const ProgramResult fixed =
            runWithKeys(league, {format}, "yy", {{"COMSPEC", companion.string()}});
        EXPECT_EQ(fixed.status, 0) << fixed.errors;
        EXPECT_EQ(fixed.errors, "");
        if (std::string_view(format) == "--format=json") {
            EXPECT_EQ(fixed.output, whole.output);
        } else {
            EXPECT_EQ(fixed.output, test::runProgram(league.path(), {format}).output);
        }
    }
}

// With --output, a whole document replaces the file; a failed CSV run leaves the old file as it
// was, a failed JSON run puts the document of its failures there.
TEST(FiguresOutput, ReplacesTheFileWithAWholeDocumentOnly) {
    TempDir league;
    test::writeLeague(league, test::madeUpPlanets(45));
    TempDir board;
    const std::string json = (board.path() / "standings.json").string();
    const std::string csv = (board.path() / "standings.csv").string();
    const ProgramResult shownJson = test::runProgram(league.path(), {"--format=json"});
    const ProgramResult shownCsv = test::runProgram(league.path(), {"--format=csv"});
    const ProgramResult toJson =
        test::runProgram(league.path(), {"--format=json", "--output=" + json});
    const ProgramResult toCsv = test::runProgram(league.path(), {"--format=csv", "--output", csv});
    EXPECT_EQ(toJson.status, 0);
    EXPECT_EQ(toCsv.status, 0);
    EXPECT_EQ(toJson.output + toCsv.output, "");
    EXPECT_EQ(board.read("standings.json"), shownJson.output);
    EXPECT_EQ(board.read("standings.csv"), shownCsv.output);

    fs::remove(league.path() / "SCORE.LST");
    const ProgramResult failedCsv =
        test::runProgram(league.path(), {"--format=csv", "--output=" + csv});
    EXPECT_EQ(failedCsv.status, 1);
    EXPECT_TRUE(failedCsv.errors.starts_with("vqrinfo: ")) << failedCsv.errors;
    EXPECT_EQ(board.read("standings.csv"), shownCsv.output) << "the old table stays";

    const ProgramResult failedJson =
        test::runProgram(league.path(), {"--format=json", "--output=" + json});
    EXPECT_EQ(failedJson.status, 1);
    EXPECT_EQ(failedJson.errors, failedCsv.errors);
    const Json document = Json::parse(board.read("standings.json"));
    EXPECT_FALSE(document.contains("planets"));
    EXPECT_EQ(document.at("failures").at(0).at("number"), 53);

    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(board.path())) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"standings.csv", "standings.json"}));
}

}  // namespace
}  // namespace vqr
