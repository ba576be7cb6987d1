/*
 * Checks how league totals turn into the averages and column shifts of the summary block. Each
 * test packs totals into a LeagueTotals, runs computeSummaryFigures on it and compares the fields
 * of the SummaryFigures it fills. The figures are worked out in a fixed order and written as they
 * are reached, so a division that fails leaves the earlier fields set and the later ones as they
 * were. The failure cases depend on that order.
 */
#include "stats/summary_figures.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "common/failure.h"
#include "support/failure_number.h"

namespace vqr {
namespace {

using test::failureNumberOf;

// The limit itself gives 0: 1000 stays at 0 and 1001 is the first value to give 1. The sign
// counts, so -5000 gives 0 despite its size.
TEST(ColumnShiftTest, OneAboveAThousandOnly) {
    const struct {
        std::int32_t x;
        ColumnShift shift;
    } cases[] = {{1000, 0},
                 {1001, 1},
                 {2000000000, 1},
                 {1000000, 1},
                 {-5000, 0},
                 {0, 0},
                 {std::numeric_limits<std::int32_t>::min(), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(columnShiftOf(c.x), c.shift);
    }
}

// The last member is the lookup bound, one above the planet count, the same relation that
// sumLeagueTotals leaves behind.
LeagueTotals totalsOf(std::int32_t netWorth, std::int32_t regions, std::int32_t score,
                      std::int32_t realms, std::int32_t planets) {
    return {netWorth, regions, score, realms, planets, planets + 1};
}

// Per-planet figures divide by 3 and per-realm ones by 12: 4500000 / 12 = 375000, and 250000 / 3 =
// 83333.33 rounds to 83333. Each shift follows from its own figure, not from the total above it:
// 900 regions and their averages all stay at 0.
TEST(SummaryFiguresTest, TheWorkedSummaryBlock) {
    SummaryFigures f;
    computeSummaryFigures(totalsOf(4500000, 900, 250000, 12, 3), f);
    EXPECT_EQ(f.totalNetWorthShift, 1);
    EXPECT_EQ(f.netWorthPerPlanet, 1500000);
    EXPECT_EQ(f.netWorthPerPlanetShift, 1);
    EXPECT_EQ(f.netWorthPerRealm, 375000);
    EXPECT_EQ(f.netWorthPerRealmShift, 1);
    EXPECT_EQ(f.totalRegionsShift, 0);
    EXPECT_EQ(f.regionsPerPlanet, 300);
    EXPECT_EQ(f.regionsPerPlanetShift, 0);
    EXPECT_EQ(f.regionsPerRealm, 75);
    EXPECT_EQ(f.regionsPerRealmShift, 0);
    EXPECT_EQ(f.totalScoreShift, 1);
    EXPECT_EQ(f.scorePerPlanet, 83333);
    EXPECT_EQ(f.scorePerPlanetShift, 1);
    EXPECT_EQ(f.scorePerRealm, 20833);
    EXPECT_EQ(f.scorePerRealmShift, 1);
    EXPECT_EQ(f.realmsPerPlanet, 4);
}

// 5 / 2 = 2.5 goes down to 2 while 7 / 2 = 3.5 goes up to 4, and negative halves mirror this,
// which rules out both truncation and rounding halves away from zero.
TEST(SummaryFiguresTest, AveragesRoundHalvesToEven) {
    const struct {
        std::int32_t total, planets, perPlanet;
    } cases[] = {{5, 2, 2}, {7, 2, 4}, {-5, 2, -2}, {3, 2, 2}, {-7, 2, -4}, {1, 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " / " << c.planets);
        SummaryFigures f;
        // One total stands for net worth, regions, score and realms alike, so a single expected
        // value serves the four per-planet averages, and net worth per realm is a number over
        // itself, 1.
        computeSummaryFigures(totalsOf(c.total, c.total, c.total, c.total, c.planets), f);
        EXPECT_EQ(f.netWorthPerPlanet, c.perPlanet);
        EXPECT_EQ(f.regionsPerPlanet, c.perPlanet);
        EXPECT_EQ(f.scorePerPlanet, c.perPlanet);
        EXPECT_EQ(f.realmsPerPlanet, c.perPlanet);
        EXPECT_EQ(f.netWorthPerRealm, 1);
    }
}

// With one planet the average equals the total, so both must get the same shift. Dividing by -8
// realms turns 2000000000 into -250000000, whose shift is 0, and -40 into 5.
TEST(SummaryFiguresTest, OnePlanetAndNegativeRealms) {
    SummaryFigures f;
    computeSummaryFigures(totalsOf(2000000000, 1001, -40, -8, 1), f);
    EXPECT_EQ(f.netWorthPerPlanet, 2000000000);
    EXPECT_EQ(f.netWorthPerPlanetShift, f.totalNetWorthShift);
    EXPECT_EQ(f.regionsPerPlanetShift, 1);
    EXPECT_EQ(f.netWorthPerRealm, -250000000);
    EXPECT_EQ(f.netWorthPerRealmShift, 0);
    EXPECT_EQ(f.scorePerRealm, 5);
    EXPECT_EQ(f.totalScoreShift, 0);
}

struct SummaryFailureCase {
    const char* what;
    LeagueTotals totals;
    int number;
    int figuresWorkedOut;  // fields before the failing one
};

void PrintTo(const SummaryFailureCase& c, std::ostream* out) {
    *out << c.what;
}

class SummaryFailureTest : public testing::TestWithParam<SummaryFailureCase> {};

TEST_P(SummaryFailureTest, StopsAtTheFirstFailingFigure) {
    const SummaryFailureCase& c = GetParam();
    // Must differ from every value the cases work out before failing, since a field counts as
    // written only when it no longer holds this number.
    constexpr int untouched = 77;
    SummaryFigures f{untouched, untouched, untouched, untouched, untouched, untouched,
                     untouched, untouched, untouched, untouched, untouched, untouched,
                     untouched, untouched, untouched, untouched};
    EXPECT_EQ(failureNumberOf([&] { computeSummaryFigures(c.totals, f); }), c.number);
    // Listed in the order in which the figures are worked out; the comparison with
    // figuresWorkedOut relies on it.
    const int fields[] = {f.totalNetWorthShift,   f.netWorthPerPlanet,     f.netWorthPerPlanetShift,
                          f.netWorthPerRealm,     f.netWorthPerRealmShift, f.totalRegionsShift,
                          f.regionsPerPlanet,     f.regionsPerPlanetShift, f.regionsPerRealm,
                          f.regionsPerRealmShift, f.totalScoreShift,       f.scorePerPlanet,
                          f.scorePerPlanetShift,  f.scorePerRealm,         f.scorePerRealmShift,
                          f.realmsPerPlanet};
    for (int field = 0; field < 16; ++field) {
        SCOPED_TRACE(field + 1);
        if (field < c.figuresWorkedOut) {
            EXPECT_NE(fields[field], untouched);
        } else {
            EXPECT_EQ(fields[field], untouched);
        }
    }
}

// With no planets, only the total's shift is set before 0 / 0 fails as an overflow. With no
// realms, the three fields up to the per-planet shift are set first; then 10 / 0 is a division by
// zero, but 0 / 0 again an overflow. The lowest value over -1 would be 2147483648, one more than
// 32 bits hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, SummaryFailureTest,
    testing::Values(
        SummaryFailureCase{"no planets: 0 over 0", totalsOf(0, 0, 0, 0, 0), err::Overflow, 1},
        SummaryFailureCase{"no realms under a net worth", totalsOf(10, 4, 6, 0, 2),
                           err::DivisionByZero, 3},
        SummaryFailureCase{"no realms and no net worth", totalsOf(0, 4, 6, 0, 2), err::Overflow, 3},
        SummaryFailureCase{"the lowest value over -1",
                           totalsOf(std::numeric_limits<std::int32_t>::min(), 4, 6, -1, 2),
                           err::Overflow, 3}));

}  // namespace
}  // namespace vqr
