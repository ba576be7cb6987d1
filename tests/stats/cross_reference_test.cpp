/*
 * Checks the step that joins one planet of the NetWorth list to its records in the other three
 * lists, and the name lookup under it. The lookup is compared with a plain scan on random lists,
 * down to the bytes left in the buffer, and its reads are counted. The other tests build a League,
 * whose constructor runs the totals pass, and then call planet, which shares one buffer, lookup
 * index, set of arrays and running totals between calls. Planets are therefore taken from 1 upward
 * where a test looks at accumulated totals or at a failure on a later planet.
 */
#include "stats/cross_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "common/failure.h"
#include "stats/totals_pass.h"
#include "support/failure_number.h"
#include "support/league_files.h"
#include "support/memory_records.h"

namespace vqr {
namespace {

using test::failureNumberOf;
using test::MemoryRecords;
using test::planetLine;

struct Entry {
    std::string name;
    std::string figure;
    char marker = ' ';
};
using List = std::vector<Entry>;

std::string padded(const std::string& name) {
    std::string key = name;
    key.resize(StandingsLine::nameLength, ' ');
    return key;
}

std::vector<std::string> linesOf(const List& list) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < list.size(); ++i) {
        lines.push_back(
            planetLine(std::to_string(i + 1), list[i].marker, list[i].name, list[i].figure));
    }
    return lines;
}

// A league held in memory after its totals pass, ready for the planet loop.
struct League {
    // The totals pass must come before the first call of planet, since it sets the lookupBound and
    // the sums that planet works with.
    League(const List& netWorth, const List& regions, const List& score, const List& perRealm)
        : records(MemoryRecords::fromLines(linesOf(netWorth), linesOf(regions), linesOf(score),
                                           linesOf(perRealm))) {
        sumLeagueTotals(records, buffer, totals);
    }
    PlanetRow planet(int i) {
        return crossReferencePlanet(i, records, buffer, arrays, totals, index);
    }

    MemoryRecords records;
    StandingsLine buffer;
    LeagueTotals totals;
    PlanetArrays arrays;
    LookupIndex index;
};

// The lookup as the rule states it: every record from 1 on, until one matches or lookupBound
// has been read.
bool scanFrom1(RecordSource& records, StandingsLine& buffer, StandingsKind kind,
               std::string_view key, std::int32_t lookupBound) {
    // The bound itself is read too. Without a match the buffer keeps whatever the last read left
    // in it, and findPlanetRecord has to leave the same.
    for (std::int32_t j = 1; j <= lookupBound; ++j) {
        records.readRecord(kind, j, buffer);
        if (buffer.nameEquals(key)) {
            return true;
        }
    }
    return false;
}

TEST(FindPlanetRecordTest, LeavesWhatAScanFromRecord1WouldLeave) {
    // Lists with duplicates, names missing, a partial last record and records beyond the bound.
    std::mt19937 random(20261222);
    const std::vector<std::string> names = {"Alpha", "alpha", " Alpha", "Beta", "Gamma", "Delta"};
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        const int lines = static_cast<int>(random() % 9);
        for (int line = 0; line < lines; ++line) {
            // Marker and figure differ from line to line, so two records with the same name still
            // differ in their bytes and taking the wrong duplicate shows up.
            bytes += planetLine(std::to_string(line), static_cast<char>('a' + line),
                                names[random() % names.size()], std::to_string(line * 10)) +
                     "\r\n";
        }
        // Cuts up to 29 bytes off the end, which can leave a partial last record. The min keeps
        // the subtraction from wrapping below zero when the text is shorter than the cut.
        bytes.resize(bytes.size() - std::min<std::size_t>(bytes.size(), random() % 30));
        MemoryRecords records({"", bytes, "", ""});
        MemoryRecords reference({"", bytes, "", ""});
        // One index serves all six names of a round, so later lookups run on what earlier ones
        // stored in it. The bound stays the same for the whole round.
        LookupIndex index;
        const std::int32_t bound = 1 + static_cast<std::int32_t>(random() % 8);
        for (const std::string& name : names) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << name);
            StandingsLine got, expected;
            const bool found =
                findPlanetRecord(records, got, StandingsKind::Regions, padded(name), bound, index);
            EXPECT_EQ(found,
                      scanFrom1(reference, expected, StandingsKind::Regions, padded(name), bound));
            EXPECT_EQ(got.bytes, expected.bytes);
            EXPECT_EQ(records.recordAtEnd(StandingsKind::Regions),
                      reference.recordAtEnd(StandingsKind::Regions));
        }
    }
}

TEST(FindPlanetRecordTest, ReadsEachListOnlyOnceAcrossLookups) {
    List list;
    for (int i = 1; i <= 255; ++i) {
        list.push_back({"Planet " + std::to_string(i), "1"});
    }
    MemoryRecords records = MemoryRecords::fromLines({}, linesOf(list), {}, {});
    StandingsLine buffer;
    LookupIndex index;
    for (int i = 255; i >= 1; --i) {
        ASSERT_TRUE(findPlanetRecord(records, buffer, StandingsKind::Regions,
                                     padded("Planet " + std::to_string(i)), 256, index));
        EXPECT_EQ(buffer.id(), std::to_string(i).insert(0, 3 - std::to_string(i).size(), ' '));
    }
    // That is the bound of 256 and one more read for each of the 255 lookups. A scan from record 1
    // for each name would need 1 + 2 + ... + 255 = 32640.
    EXPECT_EQ(records.reads, 256 + 255);
}

struct LookupCase {
    const char* what;
    List regions;
    std::int32_t regionsOfPlanet1;
};

void PrintTo(const LookupCase& c, std::ostream* out) {
    *out << c.what;
}

class RegionsLookupTest : public testing::TestWithParam<LookupCase> {};

// The NetWorth list holds "Home" and "Away", so lookupBound is 3.
TEST_P(RegionsLookupTest, TakesTheLowestMatchWithinTheBoundAndZeroWithoutOne) {
    const LookupCase& c = GetParam();
    // The score and per-realm lists are empty, so the planet is found in neither and the regions
    // lookup alone decides the result.
    League league({{"Home", "100"}, {"Away", "100"}}, c.regions, {}, {});
    ASSERT_EQ(league.totals.lookupBound, 3);
    league.totals.totalRegions = 1;  // keeps the share defined whatever the list sums to
    EXPECT_EQ(league.planet(1).regions, c.regionsOfPlanet1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegionsLookupTest,
    testing::Values(
        LookupCase{"found at record 1", {{"Home", "7"}, {"Away", "8"}}, 7},
        LookupCase{"a name in other letter case does not match", {{"HOME", "7"}, {"Away", "8"}}, 0},
        LookupCase{
            "a name one blank further right does not match", {{" Home", "7"}, {"Away", "8"}}, 0},
        LookupCase{
            "the lower of two records wins", {{"Away", "8"}, {"Home", "7"}, {"Home", "9"}}, 7},
        LookupCase{"missing from a list of planetCount records", {{"Away", "8"}, {"Else", "5"}}, 0},
        LookupCase{"missing from a list of planetCount + 1 records: not the other planet's figure",
                   {{"Away", "8"}, {"Else", "5"}, {"Third", "6"}},
                   0},
        LookupCase{
            "found only at record lookupBound", {{"Away", "8"}, {"Else", "5"}, {"Home", "6"}}, 6},
        LookupCase{"found only past lookupBound is not found",
                   {{"Away", "8"}, {"Else", "5"}, {"Third", "6"}, {"Home", "4"}},
                   0}));

// Home is record 1 by net worth but record 2 by regions and per realm, so a join by position
// instead of name would give other figures. The three markers differ to show that the per-realm
// one is displayed.
TEST(CrossReferencePlanetTest, FillsTheArraysAndTheRow) {
    League league({{"Home", "1234567", '*'}, {"Away", "8765433"}},
                  {{"Away", "55"}, {"Home", "345", '!'}}, {{"Home", "98765"}, {"Away", "1"}},
                  {{"Away", "5"}, {"Home", "176366.7", '+'}});
    const PlanetRow row = league.planet(1);
    EXPECT_EQ(league.arrays.planetNames[1], padded("Home"));
    EXPECT_EQ(league.arrays.planetIds[1], "  1");
    EXPECT_EQ(row.id, "  1");
    EXPECT_EQ(row.name, padded("Home"));
    EXPECT_EQ(row.netWorth, 1234567);
    EXPECT_EQ(row.regions, 345);
    EXPECT_EQ(row.score, 98765);
    EXPECT_EQ(row.realms, 7);
    EXPECT_EQ(row.shownMarker, "+");
    EXPECT_EQ(row.shownName, padded("Home"));
    // The net worths add up to 10000000 and the regions to 400, which gives the two shares.
    EXPECT_DOUBLE_EQ(row.netWorthPercent, 12.34567);
    EXPECT_DOUBLE_EQ(row.regionsPercent, 345.0 / 400.0 * 100.0);
    // Only the planets done so far are in these totals: the list holds a further score of 1, which
    // arrives with planet 2. That planet's realms are 8765433 / 5 = 1753086.6, rounded to 1753087.
    EXPECT_EQ(league.totals.totalScore, 98765);
    EXPECT_EQ(league.totals.totalRealms, 7);

    league.planet(2);
    EXPECT_EQ(league.totals.totalScore, 98766);
    EXPECT_EQ(league.totals.totalRealms, 7 + 1753087);
}

TEST(CrossReferencePlanetTest, PlanetMissingFromThePerRealmListShowsItself) {
    // The per-realm list is one record longer than the NetWorth list: its record lookupBound is
    // another planet's line, which must not show on this planet's row.
    League league({{"Home", "1000", '*'}}, {{"Home", "3"}}, {{"Home", "4"}},
                  {{"Other", "10", '#'}, {"Third", "20", '@'}});
    // One planet makes the bound 2, so the scan reads Other and then Third without a match. Name
    // and marker then fall back to those of the NetWorth record.
    const PlanetRow row = league.planet(1);
    EXPECT_EQ(row.realms, 0);
    EXPECT_EQ(row.shownName, padded("Home"));
    EXPECT_EQ(row.shownMarker, "*");
    EXPECT_EQ(league.totals.totalRealms, 0);
    EXPECT_EQ(league.buffer.name(), padded("Third"));  // the buffer as the scan leaves it
}

struct RealmsCase {
    const char* netWorth;
    const char* perRealm;
    std::int32_t realms;
};

TEST(CrossReferencePlanetTest, RealmsDivideTheRoundedNetWorthHalvesToEven) {
    // 1000 / 400 = 2.5 goes to 2 and 1400 / 400 = 3.5 to 4. For 1000.4 / 400 the dividend is
    // rounded to 1000 first; unrounded, 2.501 would give 3. A per-realm figure of 0 gives 0 realms
    // instead of a division by zero.
    const RealmsCase cases[] = {{"1000", "0", 0},    {"1000", "400", 2},   {"1400", "400", 4},
                                {"1", "0.3", 3},     {"1000", "-400", -2}, {"1000.4", "400", 2},
                                {"-1000", "300", -3}};
    for (const RealmsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.netWorth << " / " << c.perRealm);
        League league({{"Home", c.netWorth}}, {{"Home", "1"}}, {{"Home", "1"}},
                      {{"Home", c.perRealm}});
        EXPECT_EQ(league.planet(1).realms, c.realms);
        EXPECT_EQ(league.totals.totalRealms, c.realms);
    }
}

struct FailureCase {
    const char* what;
    List netWorth, regions, score, perRealm;
    int failingPlanet;
    int number;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.what;
}

class CrossReferenceFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(CrossReferenceFailureTest, FailsAtTheRightPlanetWithItsNumber) {
    const FailureCase& c = GetParam();
    League league(c.netWorth, c.regions, c.score, c.perRealm);
    // These calls stay outside failureNumberOf, so that a failure on an earlier planet isn't taken
    // for the expected one. They also build up the totals that planet 2 then overflows.
    for (int i = 1; i < c.failingPlanet; ++i) {
        league.planet(i);
    }
    EXPECT_EQ(failureNumberOf([&] { league.planet(c.failingPlanet); }), c.number);
}

// A zero total fails by its dividend: 0 / 0 is Overflow, while 5 / 0 and -5 / 0 are
// DivisionByZero. In the two wrap cases each planet's own value fits in 32 bits and only the sum
// is too large: 2000000000 + 147484000 = 2147484000 for the scores, and 2000000000 + 200000000 for
// the realms, since 1E8 / 0.5 is 2E8. With the tiny divisor, 1000 / 1E-300 is about 1E303, far
// beyond 32 bits. A planet missing from the score or per-realm list isn't a failure, so those
// lists stay empty where they don't matter.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrossReferenceFailureTest,
    testing::Values(
        FailureCase{"every net worth 0: 0 over 0",
                    {{"A", "0"}, {"B", "0"}},
                    {{"A", "1"}, {"B", "1"}},
                    {},
                    {},
                    1,
                    err::Overflow},
        FailureCase{"total net worth 0 under a planet's net worth",
                    {{"A", "5"}, {"B", "-5"}},
                    {{"A", "1"}, {"B", "1"}},
                    {},
                    {},
                    1,
                    err::DivisionByZero},
        FailureCase{"total regions 0 under a planet's regions",
                    {{"A", "5"}, {"B", "5"}},
                    {{"B", "5"}, {"A", "-5"}},
                    {},
                    {},
                    1,
                    err::DivisionByZero},
        FailureCase{
            "a tiny d", {{"A", "1000"}}, {{"A", "1"}}, {}, {{"A", "1E-300"}}, 1, err::Overflow},
        FailureCase{"scores past 2,147,483,647 do not wrap",
                    {{"A", "1"}, {"B", "1"}},
                    {{"A", "1"}, {"B", "1"}},
                    {{"A", "2E9"}, {"B", "1.47484E8"}},
                    {},
                    2,
                    err::Overflow},
        FailureCase{"realms past 2,147,483,647 do not wrap",
                    {{"A", "2E9"}, {"B", "1E8"}},
                    {{"A", "1"}, {"B", "1"}},
                    {},
                    {{"A", "1"}, {"B", "0.5"}},
                    2,
                    err::Overflow},
        FailureCase{"a score figure beyond 32 bits",
                    {{"A", "1"}},
                    {{"A", "1"}},
                    {{"A", "3E9"}},
                    {},
                    1,
                    err::Overflow}));

}  // namespace
}  // namespace vqr
