/*
 * Runs sumLeagueTotals over planet lists held in memory and checks the totals it leaves. The net
 * worth list decides how many planets there are, and the regions list is summed by record number
 * up to that count. The running sums are rounded to 32-bit integers after every record, so the
 * order of the figures can change a total. A sum that leaves the 32-bit range stops the pass at
 * that record.
 */
#include "stats/totals_pass.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "common/failure.h"
#include "support/failure_number.h"
#include "support/league_files.h"
#include "support/memory_records.h"

namespace vqr {
namespace {

using test::failureNumberOf;
using test::MemoryRecords;
using test::planetLine;

// Planets are numbered from 1 in list order, so the record number and the planet's number agree in
// every list built here.
std::vector<std::string> listOf(const std::vector<std::string>& figures) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        lines.push_back(
            planetLine(std::to_string(i + 1), ' ', "Planet " + std::to_string(i + 1), figures[i]));
    }
    return lines;
}

// Ends every line with CR LF, giving the raw bytes of a list, which a case can then cut in the
// middle of a record.
std::string linesBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

struct TotalsCase {
    const char* what;
    std::string netWorthBytes;
    std::string regionsBytes;
    std::int32_t totalNetWorth, totalRegions, planetCount;
};

void PrintTo(const TotalsCase& c, std::ostream* out) {
    *out << c.what;
}

class SumLeagueTotalsTest : public testing::TestWithParam<TotalsCase> {};

TEST_P(SumLeagueTotalsTest, CountsPlanetsAndSumsByRecordNumber) {
    const TotalsCase& c = GetParam();
    // The third and fourth lists stay empty; score and realms are expected to remain 0 after this
    // pass.
    MemoryRecords records({c.netWorthBytes, c.regionsBytes, "", ""});
    StandingsLine buffer;
    LeagueTotals totals;
    sumLeagueTotals(records, buffer, totals);
    EXPECT_EQ(totals.totalNetWorth, c.totalNetWorth);
    EXPECT_EQ(totals.totalRegions, c.totalRegions);
    EXPECT_EQ(totals.planetCount, c.planetCount);
    EXPECT_EQ(totals.lookupBound, c.planetCount + 1);
    EXPECT_EQ(totals.totalScore, 0);
    EXPECT_EQ(totals.totalRealms, 0);
}

std::vector<std::string> manyFigures(int count, const std::string& figure) {
    return std::vector<std::string>(static_cast<std::size_t>(count), figure);
}

// Rounding at each step shows in the halves: 0 + 0.5 gives 0 both times, though the exact sum is
// 1, and 1.5 becomes 2 before 1 is added, giving 3, where 2.5 rounded once would give 2. A cut
// record counts differently by list: at the end of the net worth list it adds no planet, while in
// the regions list its remaining bytes are still parsed, here adding 1 to the 4 before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SumLeagueTotalsTest,
    testing::Values(
        TotalsCase{"an empty NetWorth list", "", linesBytes(listOf({"9"})), 0, 0, 0},
        TotalsCase{"a trailing incomplete record is not counted",
                   linesBytes(listOf({"10", "20"})) + linesBytes(listOf({"30"})).substr(0, 40),
                   linesBytes(listOf({"1", "2", "3"})), 30, 3, 2},
        TotalsCase{"255 planets; a 256th record is never read",
                   linesBytes(listOf(manyFigures(256, "2"))),
                   linesBytes(listOf(manyFigures(256, "1"))), 510, 255, 255},
        TotalsCase{"missing Regions records add 0", linesBytes(listOf({"1", "2", "3"})),
                   linesBytes(listOf({"5"})), 6, 5, 3},
        TotalsCase{"Regions records after the planet count are not summed",
                   linesBytes(listOf({"1"})), linesBytes(listOf({"5", "700"})), 1, 5, 1},
        TotalsCase{
            "a partial Regions record gives what its bytes parse to",
            linesBytes(listOf({"1", "1"})),
            linesBytes(listOf({"4"})) + planetLine("2", ' ', "Planet 2", "   12345").substr(0, 42),
            2, 5, 2},
        TotalsCase{"0.5 and 0.5 round to 0 twice", linesBytes(listOf({"0.5", "0.5"})), "", 0, 0, 2},
        TotalsCase{"1.5 then 1 give 2 then 3", linesBytes(listOf({"1.5", "1"})),
                   linesBytes(listOf({"2.5", "0.5"})), 3, 2, 2},
        TotalsCase{"negative figures", linesBytes(listOf({"-7", "3"})),
                   linesBytes(listOf({"-1", "-1"})), -4, -2, 2}));

TEST(SumLeagueTotalsFailureTest, FailsAtTheRecordThatCarriesTheSumPast32Bits) {
    // The third figure would bring the sum back into range, 2.2E9 - 5E8 = 1.7E9, so a check made
    // only on the final total would miss the overflow at record 2. The second list mirrors this
    // below zero.
    const std::vector<std::string> lists[] = {
        listOf({"2E9", "2E8", "-5E8"}),
        listOf({"-2E9", "-2E8", "5E8"}),
    };
    for (const auto& netWorth : lists) {
        SCOPED_TRACE(netWorth[1]);
        MemoryRecords records = MemoryRecords::fromLines(netWorth, {}, {}, {});
        StandingsLine buffer;
        LeagueTotals totals;
        EXPECT_EQ(failureNumberOf([&] { sumLeagueTotals(records, buffer, totals); }),
                  err::Overflow);
        // Record 1's net worth and regions, then record 2's net worth: no read after it.
        EXPECT_EQ(records.reads, 3);
    }
}

// The net worth sum stays at 2, so the failure can come only from the regions: 2.1E9 + 1E8 =
// 2.2E9, above 2147483647.
TEST(SumLeagueTotalsFailureTest, RegionsSumPast32BitsFailsToo) {
    MemoryRecords records =
        MemoryRecords::fromLines(listOf({"1", "1"}), listOf({"2.1E9", "1E8"}), {}, {});
    StandingsLine buffer;
    LeagueTotals totals;
    EXPECT_EQ(failureNumberOf([&] { sumLeagueTotals(records, buffer, totals); }), err::Overflow);
}

}  // namespace
}  // namespace vqr
