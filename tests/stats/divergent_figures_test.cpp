// Leagues on which the precision of the arithmetic shows in the report: the statistics must give
// the figures of a 64-bit significand on every processor, and arithmetic in doubles (53 bits)
// or in binary128 (113 bits), worked through the same steps, would show the others.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "intake/figure_value.h"
#include "report/field_format.h"
#include "stats/cross_reference.h"
#include "stats/league_totals.h"
#include "stats/lookup_index.h"
#include "stats/summary_figures.h"
#include "stats/totals_pass.h"
#include "support/divergent_leagues.h"
#include "support/memory_records.h"
#include "support/test_name.h"

namespace vqr {
namespace {

using test::DivergentCase;
using test::FigurePlanet;
using test::ReportFigure;

// A binary floating-point type with a 113-bit significand: GCC's and Clang's __float128 where
// long double is narrower, long double itself on ARM64.
#if defined(__SIZEOF_FLOAT128__)
__extension__ typedef __float128 Quad;
#else
using Quad = long double;
#endif

// The significand bits of T, counted: whether 1 + 2^-n is still above 1.
template <typename T>
int significandBits() {
    int bits = 1;
    T step = 1;
    while (static_cast<T>(1) + step / 2 != static_cast<T>(1)) {
        step /= 2;
        ++bits;
    }
    return bits;
}

// The field a figure stands in, as the report renders it, its leading blanks cut.
std::string shownText(const FieldFormat& format, auto value) {
    const std::string text = renderField(format, value);
    return text.substr(text.find_first_not_of(' '));
}

std::string shownFigure(ReportFigure figure, std::int32_t whole, double percent) {
    switch (figure) {
        case ReportFigure::NetWorthPercent:
            return shownText(percentFigure, percent);
        case ReportFigure::Realms:
            return shownText(realmsFigure, whole);
        default:
            return shownText(summaryNetWorthFigure, whole);
    }
}

// What the statistics give: the totals pass, the cross-reference of every planet and the summary
// figures, on the case's league in memory.
std::string statisticsFigure(const DivergentCase& c) {
    std::vector<std::vector<std::string>> lists;
    for (int kind = 0; kind < 4; ++kind) {
        lists.push_back(test::planetLines(c.planets, kind));
    }
    test::MemoryRecords records =
        test::MemoryRecords::fromLines(lists[0], lists[1], lists[2], lists[3]);
    StandingsLine buffer;
    LeagueTotals totals;
    PlanetArrays arrays;
    LookupIndex index;
    sumLeagueTotals(records, buffer, totals);
    std::vector<PlanetRow> rows;
    for (int i = 1; i <= totals.planetCount; ++i) {
        rows.push_back(crossReferencePlanet(i, records, buffer, arrays, totals, index));
    }
    SummaryFigures figures;
    computeSummaryFigures(totals, figures);
    const auto row = static_cast<std::size_t>(c.planet > 0 ? c.planet - 1 : 0);
    switch (c.figure) {
        case ReportFigure::NetWorthPercent:
            return shownFigure(c.figure, 0, rows[row].netWorthPercent);
        case ReportFigure::Realms:
            return shownFigure(c.figure, rows[row].realms, 0);
        case ReportFigure::TotalNetWorth:
            return shownFigure(c.figure, totals.totalNetWorth, 0);
        case ReportFigure::NetWorthPerPlanet:
            return shownFigure(c.figure, figures.netWorthPerPlanet, 0);
    }
    return {};
}

// The nearest integer to x, ties to even, in T's own arithmetic (x well inside 64 bits).
template <typename T>
std::int64_t nearest(T x) {
    const auto truncated = static_cast<std::int64_t>(x);
    const T rest = x - static_cast<T>(truncated);
    const bool odd = truncated % 2 != 0;
    if (rest > static_cast<T>(0.5) || (rest == static_cast<T>(0.5) && odd)) {
        return truncated + 1;
    }
    if (rest < static_cast<T>(-0.5) || (rest == static_cast<T>(-0.5) && odd)) {
        return truncated - 1;
    }
    return truncated;
}

// The same steps in T, for leagues whose lists all hold every planet in the same order.
template <typename T>
std::string figureIn(const DivergentCase& c) {
    const auto figure = [&](const FigurePlanet& planet, int kind) {
        return static_cast<T>(figureTextValue(planet.figures[static_cast<std::size_t>(kind)]));
    };
    std::int64_t totalNetWorth = 0;
    for (const FigurePlanet& planet : c.planets) {
        totalNetWorth = nearest(static_cast<T>(totalNetWorth) + figure(planet, 0));
    }
    const FigurePlanet& planet =
        c.planets[static_cast<std::size_t>(c.planet > 0 ? c.planet - 1 : 0)];
    const std::int64_t netWorth = nearest(figure(planet, 0));
    switch (c.figure) {
        case ReportFigure::NetWorthPercent: {
            const T share = static_cast<T>(netWorth) / static_cast<T>(totalNetWorth);
            return shownFigure(c.figure, 0, static_cast<double>(share * static_cast<T>(100)));
        }
        case ReportFigure::Realms: {
            const T realms = static_cast<T>(netWorth) / figure(planet, 3);
            return shownFigure(c.figure, static_cast<std::int32_t>(nearest(realms)), 0);
        }
        case ReportFigure::TotalNetWorth:
            return shownFigure(c.figure, static_cast<std::int32_t>(totalNetWorth), 0);
        case ReportFigure::NetWorthPerPlanet: {
            const T average = static_cast<T>(totalNetWorth) / static_cast<T>(c.planets.size());
            return shownFigure(c.figure, static_cast<std::int32_t>(nearest(average)), 0);
        }
    }
    return {};
}

class DivergentFigures : public testing::TestWithParam<DivergentCase> {};

TEST_P(DivergentFigures, TheStatisticsGiveTheFigureOfA64BitSignificand) {
    EXPECT_EQ(statisticsFigure(GetParam()), GetParam().shown);
}

TEST_P(DivergentFigures, DoublesAndBinary128WouldShowOtherFigures) {
    const DivergentCase& c = GetParam();
    ASSERT_EQ(significandBits<double>(), 53);
    EXPECT_EQ(figureIn<double>(c), c.inDoubles);
    if (significandBits<Quad>() != 113) {
        GTEST_SKIP() << "no 113-bit type here";
    }
    EXPECT_EQ(figureIn<Quad>(c), c.inQuads);
    // Each case is there because some precision disagrees with 64 bits.
    EXPECT_TRUE(c.inDoubles != c.shown || c.inQuads != c.shown);
}

INSTANTIATE_TEST_SUITE_P(Leagues, DivergentFigures, testing::ValuesIn(test::divergentCases()),
                         [](const testing::TestParamInfo<DivergentCase>& param) {
                             return test::testNameOf(param.param.name);
                         });

}  // namespace
}  // namespace vqr
