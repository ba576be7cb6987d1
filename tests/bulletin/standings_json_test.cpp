/*
 * Compares the JSON text of a finished report and of a failed run with expected documents byte for
 * byte, and checks when the record of a run counts as complete. The first test fills a Standings
 * by hand, so no report has to run; the second hands the date, league and failures straight to the
 * writer. The last feeds a StandingsRecord its events in the order start, planets, summary, as it
 * is the summary that completes the record.
 */
#include "bulletin/standings_json.h"

#include <gtest/gtest.h>

#include <string>

#include "bulletin/standings_record.h"

namespace vqr {
namespace {

PlanetRow planet(std::string id, std::string marker, std::string name, std::int32_t netWorth,
                 double netWorthPercent, std::int32_t regions, double regionsPercent,
                 std::int32_t score, std::int32_t realms) {
    PlanetRow row;
    row.id = std::move(id);
    row.shownMarker = std::move(marker);
    // Pads the name with blanks to 31 bytes, and would cut a longer one; the expected documents
    // hold the names without the padding, so the writer has to trim it.
    name.resize(31, ' ');
    row.shownName = std::move(name);
    row.netWorth = netWorth;
    row.netWorthPercent = netWorthPercent;
    row.regions = regions;
    row.regionsPercent = regionsPercent;
    row.score = score;
    row.realms = realms;
    return row;
}

Standings twoPlanets() {
    Standings standings;
    standings.date = {2027, 1, 2};
    standings.league = "/srv/board/league";
    // One decimal is left of each percentage: 74.95 becomes 75.0, 33.333 becomes 33.3, and -0.04
    // becomes -0.0 with its sign kept.
    standings.planets = {planet("282", " ", "Drownwater", 3598188, 74.95, 117, 33.333, 393439, 16),
                         planet(" 31", "!", "Say \"Hi\" \\o/ \x01", -1204, -0.04, 0, 0, -5, 123)};
    // Set by hand, not summed: 2394 is not 3598188 - 1204, so a writer that added up the rows
    // itself would fail here.
    standings.totals = {2394, 117, 393434, 139, 2, 3};
    // The averages come already rounded to whole numbers: 117 regions over 2 planets are 58.5,
    // given as 59.
    standings.summary.netWorthPerPlanet = 1197;
    standings.summary.regionsPerPlanet = 59;
    standings.summary.scorePerPlanet = 196717;
    standings.summary.realmsPerPlanet = 70;
    standings.summary.netWorthPerRealm = 17;
    standings.summary.regionsPerRealm = 1;
    standings.summary.scorePerRealm = 2830;
    return standings;
}

// The whole document, member by member: strings escaped as JSON wants, each figure a number as
// the screen rounds it, the averages' members in their order.
TEST(StandingsJson, WritesEveryFigureOfTheReport) {
    EXPECT_EQ(standingsJson(twoPlanets()),
              R"({
  "format": "vqrinfo-standings",
  "version": 1,
  "date": "2027-01-02",
  "league": "/srv/board/league",
  "planets": [
    {"id": "282", "marker": "", "name": "Drownwater", "netWorth": 3598188, "netWorthPercent": 75.0, "regions": 117, "regionsPercent": 33.3, "score": 393439, "realms": 16},
    {"id": "31", "marker": "!", "name": "Say \"Hi\" \\o/ ☺", "netWorth": -1204, "netWorthPercent": -0.0, "regions": 0, "regionsPercent": 0.0, "score": -5, "realms": 123}
  ],
  "totals": {"planets": 2, "netWorth": 2394, "regions": 117, "score": 393434, "realms": 139},
  "averagePerPlanet": {"netWorth": 1197, "regions": 59, "score": 196717, "realms": 70},
  "averagePerRealm": {"netWorth": 17, "regions": 1, "score": 2830}
}
)");
}

// A run that failed: its failures in order, each with its standard text and cause, no planets;
// what came from outside holds no control character.
TEST(StandingsJson, WritesTheFailuresOfARunThatFailed) {
    // The escape and the bell each come out as a replacement character, whereas the byte 1 in a
    // planet's name above becomes a glyph.
    EXPECT_EQ(failuresJson({2027, 12, 31}, "/srv/\x1b[2Jleague",
                           {{53, "SCORE.LST (line 1 of VANTALLY.DAT) was not found in /srv/league"},
                            {6, "a total went past 32 bits: \"2147483648\"\a"}}),
              R"({
  "format": "vqrinfo-standings",
  "version": 1,
  "date": "2027-12-31",
  "league": "/srv/�[2Jleague",
  "failures": [
    {"number": 53, "text": "File not found", "cause": "SCORE.LST (line 1 of VANTALLY.DAT) was not found in /srv/league"},
    {"number": 6, "text": "Overflow", "cause": "a total went past 32 bits: \"2147483648\"�"}
  ]
}
)");
}

// What a restarted run draws is its own: the rows of a run that failed before its summary go.
TEST(StandingsRecord, KeepsOnlyTheReportDrawnLast) {
    StandingsRecord record("/srv/league");
    record.reportStarted({2027, 1, 1});
    record.planetDrawn(planet("1", " ", "Early", 5, 50, 1, 100, 1, 1));
    EXPECT_FALSE(record.complete());
    // A second start without a summary between: it must drop the row "Early", or two planets would
    // be counted below.
    record.reportStarted({2027, 1, 2});
    EXPECT_FALSE(record.complete());
    record.planetDrawn(planet("2", " ", "Late", 7, 100, 1, 100, 1, 1));
    record.summaryDrawn({7, 1, 1, 1, 1, 2}, {});
    ASSERT_TRUE(record.complete());
    ASSERT_EQ(record.standings().planets.size(), 1u);
    EXPECT_EQ(record.standings().planets[0].id, "2");
    EXPECT_EQ(record.standings().date.day, 2);
    EXPECT_EQ(record.standings().league, "/srv/league");
    EXPECT_EQ(record.standings().totals.planetCount, 1);
    record.reportStarted({2027, 1, 3});
    EXPECT_FALSE(record.complete()) << "a report begun again is not complete until its summary";
}

}  // namespace
}  // namespace vqr
