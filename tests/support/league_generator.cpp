/*
 * Generates leagues from a seed together with the report they must produce, and turns that
 * expectation into screen snapshots. generateLeague draws planets, spreads them over four lists,
 * lets settle adjust figures and work out the expectation, and then writes the standings files
 * from the adjusted lists, so that files and expectation agree. The expectation is computed in
 * integers from exact fractions, with no floating point that could round differently. One Dice
 * serves the whole generation, so an added, removed or reordered draw changes what a seed gives
 * from there on.
 */
#include "support/league_generator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>

#include "support/diagnostic_texts.h"
#include "support/league_files.h"
#include "support/row_text.h"

namespace vqr::test {

namespace {

// A result outside this range ends the expected run with failure 6, through checked.
constexpr long long int32Min = std::numeric_limits<std::int32_t>::min();
constexpr long long int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::size_t listLimit = 255;  // planet lines copied per list
constexpr std::size_t nameWidth = 31;
constexpr std::size_t figureWidth = 9;
constexpr int screenColumns = 80;

// Indexed by List, in the same order as leagueFileNames.
const std::array<std::string, 4> workFileNames = {"PLANNET.TXT", "PLANREG.TXT", "PLANSCR.TXT",
                                                  "ANETPLY.TXT"};
// Unscoped, so that the values index the arrays of lists and names directly.
enum List : std::size_t { NetWorthList, RegionsList, ScoreList, PerRealmList };

// A deterministic dice (splitmix64): the standard distributions differ between libraries.
class Dice {
  public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    // Both ends are included: between(1, 100) has a span of 100, and the remainder 0 .. 99 is
    // added to 1. `high` must not be below `low`; one less would make the span 0 and the remainder
    // a division by zero.
    long long between(long long low, long long high) {
        const auto span = static_cast<std::uint64_t>(high - low) + 1;
        return low + static_cast<long long>(next() % span);
    }
    // 0 is never true and 100 always is, but a number is drawn in either case.
    bool chance(int percent) { return between(1, 100) <= percent; }

  private:
    std::uint64_t next() {
        // The state moves on by a constant and only a mixed copy of it is handed out. The sums and
        // products are meant to wrap at 64 bits, which unsigned arithmetic guarantees.
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    std::uint64_t state_;
};

// A figure as written: exactly num / den (den 1, 4 or 10), with an exponent when `exponent`.
struct Figure {
    long long num = 0;
    // Stays positive, since figures are compared by multiplying crosswise.
    long long den = 1;
    bool exponent = false;
};

Figure whole(long long value, bool exponent = false) {
    return {value, 1, exponent};
}

// Writes the figure as a standings file holds it. The exponent form reads `num` alone, so it needs
// a denominator of 1. It lets ten-digit numbers into nine columns: 2147483000 becomes "2147483E3".
std::string figureText(const Figure& figure) {
    std::string text;
    if (figure.exponent) {
        long long mantissa = figure.num;
        int power = 0;
        // Without the test for zero the loop would never end, as 0 can be divided by ten forever.
        while (mantissa != 0 && mantissa % 10 == 0) {
            mantissa /= 10;
            ++power;
        }
        text = std::to_string(mantissa) + "E" + std::to_string(power);
    } else if (figure.den == 1) {
        text = std::to_string(figure.num);
    } else {
        // The sign is written apart because the whole part can lose it: -5 / 10 has the whole part
        // 0 and must still read "-0.5".
        const long long magnitude = std::llabs(figure.num);
        const long long rest = magnitude % figure.den;
        text = (figure.num < 0 ? "-" : "") + std::to_string(magnitude / figure.den);
        // Tenths always show their digit, as in "12.0", while quarters without a rest are written
        // as a plain "12".
        if (figure.den == 10) {
            text += "." + std::to_string(rest);
        } else if (rest != 0) {
            static const char* const quarters[] = {"", ".25", ".5", ".75"};
            text += quarters[rest];
        }
    }
    if (text.size() > figureWidth) {
        throw std::logic_error("figure text wider than its columns: " + text);
    }
    return text;
}

// The nearest integer to num / den, an exact half to the even neighbour.
long long roundHalfEven(long long num, long long den) {
    // With the sign moved to the numerator, the rest below can be compared with a positive
    // denominator. The denominator must not be 0.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    long long quotient = num / den;
    long long rest = num % den;
    // Division cuts towards zero, so a negative rest is turned into a floor and a positive rest.
    // For -5 / 2 the quotient -2 and rest -1 become -3 and 1; that is an exact half, and the odd
    // -3 goes up to -2.
    if (rest < 0) {
        quotient -= 1;
        rest += den;
    }
    if (2 * rest > den || (2 * rest == den && quotient % 2 != 0)) {
        quotient += 1;
    }
    return static_cast<long long>(quotient);
}

// One planet line of a list; `name` is the whole 31-byte field.
struct Line {
    std::string id;
    char marker = ' ';
    std::string name;
    Figure figure;
};
using Lists = std::array<std::vector<Line>, 4>;

// The text must come to 46 characters, for which planetLine needs a name of at most 31 bytes.
std::string lineText(const Line& line) {
    return planetLine(line.id, line.marker, line.name, figureText(line.figure));
}

// Record j (from 1) of a work file: a line, or 48 zero bytes past its end.
Line recordOf(const std::vector<Line>& list, long long j) {
    // Lines after the 255th count as absent: in a list of 300, record 256 is already the zero
    // record.
    const std::size_t used = std::min(list.size(), listLimit);
    if (j <= static_cast<long long>(used)) {
        return list[static_cast<std::size_t>(j - 1)];
    }
    return {std::string(3, '\0'), '\0', std::string(nameWidth, '\0'), whole(0)};
}

// ---- the report's renderings, worked out from the decimal digits ----

std::string groupedDigits(unsigned long long magnitude, bool grouped) {
    // Zero has no digits here, so it takes up no position when fieldText checks the fit; the "0"
    // is added there.
    std::string digits = magnitude == 0 ? "" : std::to_string(magnitude);
    if (grouped) {
        // Works from the right so that earlier positions stay valid: 1234567 gets a comma at 4,
        // then at 1, giving "1,234,567". Stopping above 0 keeps 123456 from starting with a comma.
        for (auto at = static_cast<long long>(digits.size()) - 3; at > 0; at -= 3) {
            digits.insert(static_cast<std::size_t>(at), ",");
        }
    }
    return digits;
}

// A field of `positions` integer positions and `decimals` 0 or 1 (the tenth given apart).
std::string fieldText(bool negative, unsigned long long integer, int tenth, int positions,
                      bool grouped, bool withTenth) {
    const std::string digits = groupedDigits(integer, grouped);
    // The positions hold digits, commas and the minus sign. A figure that fits is right-aligned;
    // one that does not is written in full behind a "%", so 1234 ungrouped in 2 positions gives
    // "%1234" and is wider than its field.
    const auto needed = static_cast<int>(digits.size()) + (negative ? 1 : 0);
    const std::string decimals = withTenth ? "." + std::to_string(tenth) : "";
    if (needed <= positions) {
        std::string text = (negative ? "-" : "") + (digits.empty() ? "0" : digits) + decimals;
        const std::size_t width = static_cast<std::size_t>(positions) + decimals.size();
        return std::string(width - text.size(), ' ') + text;
    }
    if (needed - positions > 4) {
        throw std::logic_error("a figure that would need the exponent form");
    }
    return "%" + std::string(negative ? "-" : "") + digits + decimals;
}

// The sign is passed apart from the magnitude, so that a minus takes one of the positions.
std::string integerField(long long value, int positions, bool grouped = true) {
    return fieldText(value < 0, static_cast<unsigned long long>(std::llabs(value)), 0, positions,
                     grouped, false);
}

// part / whole × 100 as "###.#", rounded half away from zero on the exact quotient.
std::string percentField(long long part, long long whole) {
    // Counts tenths of a percent: part * 1000 / whole plus one half, with both sides doubled to
    // stay in integers. For 41 of 80 that is (82000 + 80) / 160 = 513, shown as 51.3. `whole` must
    // not be 0, which workOut checks before it calls.
    const auto a = static_cast<unsigned long long>(std::llabs(part)) * 2000ULL;
    const auto b = static_cast<unsigned long long>(std::llabs(whole));
    const unsigned long long tenths = (a + b) / (2 * b);
    // The sign comes from the operands and not from the rounded value, so a tiny negative share
    // reads "-0.0".
    const bool negative = part != 0 && ((part < 0) != (whole < 0));
    return fieldText(negative, tenths / 10, static_cast<int>(tenths % 10), 3, false, true);
}

// True when part / whole × 100 lies within 1e-9 of a point where its tenth changes.
bool nearTenthBoundary(long long part, long long whole) {
    const auto a = static_cast<unsigned long long>(std::llabs(part)) * 2000ULL;
    const auto b = static_cast<unsigned long long>(std::llabs(whole));
    // The tenth changes where the rest equals b: 41 of 80 leaves 82000 % 160 = 80, a distance of
    // 0. A distance d stands for d / (20 * b) percentage points, so being below 1e-9 means d *
    // 50,000,000 < b.
    const auto rest = static_cast<long long>(a % (2 * b));
    const auto distance =
        static_cast<unsigned long long>(std::llabs(rest - static_cast<long long>(b)));
    return distance * 50000000ULL < b;
}

// ---- the expectation ----

struct RunFailure {
    // Thrown at the step that fails and caught at the end of workOut, so the rows and totals
    // worked out before it stay in the expectation.
    int number;
};

// Applied after each step and not just to the final result, since a total that leaves the range on
// the way fails even if later negative figures would bring it back.
long long checked(long long value) {
    if (value < int32Min || value > int32Max) {
        throw RunFailure{6};
    }
    return value;
}

long long rounded(const Figure& figure) {
    return roundHalfEven(figure.num, figure.den);
}

// The first record 1..bound whose name equals `key`; none when no record there has it.
std::optional<Line> lookUp(const std::vector<Line>& list, const std::string& key, long long bound) {
    // The first match wins, so a repeated line further down has no effect. Names are compared over
    // all 31 bytes, so a difference in case or blanks makes a planet missing.
    for (long long j = 1; j <= bound; ++j) {
        Line record = recordOf(list, j);
        if (record.name == key) {
            return record;
        }
    }
    return std::nullopt;
}

// The figure of a planet's line in a list; 0 for a planet missing from it.
Figure figureIn(const std::vector<Line>& list, const std::string& key, long long bound) {
    const std::optional<Line> found = lookUp(list, key, bound);
    return found ? found->figure : whole(0);
}

struct Outcome {
    LeagueExpectation expected;
    bool nearBoundary = false;  // some percentage too close to a rounding step
    bool nearNetWorth = false;  // ... and that one a net-worth percentage
};

// Follows the report step by step: the two totals, then planet by planet, then the averages. The
// order matters, because the first step to fail decides the failure number, the rows finished and
// the pages already waited on.
Outcome workOut(const Lists& lists, bool lfOnly) {
    Outcome outcome;
    LeagueExpectation& e = outcome.expected;
    if (lfOnly) {
        // The first list's header is one line; its second header line is past the end.
        e.reportShown = false;
        e.failure = 62;
        e.diagnostic = diagnosticLines(62);
        // The first work file is expected to exist but be empty, and no other is expected.
        e.workFiles[workFileNames[0]] = "";
        return outcome;
    }
    for (std::size_t k = 0; k < 4; ++k) {
        std::string bytes;
        // Lines past the 255th are left out of the work file; each one kept takes 48 bytes, the 46
        // characters and CR LF.
        for (std::size_t n = 0; n < std::min(lists[k].size(), listLimit); ++n) {
            bytes += lineText(lists[k][n]) + "\r\n";
        }
        e.workFiles[workFileNames[k]] = bytes;
    }
    try {
        long long totalNetWorth = 0;
        long long totalRegions = 0;
        const auto planetCount =
            static_cast<long long>(std::min(lists[NetWorthList].size(), listLimit));
        for (long long n = 1; n <= planetCount; ++n) {
            const Figure worth = recordOf(lists[NetWorthList], n).figure;
            // The total is rounded after every addition, not once at the end: 0.5 added to 0 gives
            // 0 again, so two planets of 0.5 total 0 and not 1.
            totalNetWorth =
                checked(roundHalfEven(totalNetWorth * worth.den + worth.num, worth.den));
            // Regions are totalled by position, not by planet name. The total therefore takes in
            // repeated and look-alike lines, and can differ from the sum of the regions shown in
            // the rows.
            const Figure regions = recordOf(lists[RegionsList], n).figure;
            totalRegions =
                checked(roundHalfEven(totalRegions * regions.den + regions.num, regions.den));
        }
        // The search goes one record beyond the planet count. A planet that stands deeper than
        // that in another list, pushed down by repeats for instance, counts as missing.
        const long long bound = planetCount + 1;
        long long totalScore = 0;
        long long totalRealms = 0;
        for (long long i = 1; i <= planetCount; ++i) {
            const Line planet = recordOf(lists[NetWorthList], i);
            ExpectedPlanet row;
            row.id = planet.id;
            row.netWorth = checked(rounded(planet.figure));
            row.regions = checked(rounded(figureIn(lists[RegionsList], planet.name, bound)));
            row.score = checked(rounded(figureIn(lists[ScoreList], planet.name, bound)));
            // Adds up the rounded scores of the rows, unlike the two totals above, which take the
            // figures as written.
            totalScore = checked(totalScore + row.score);
            // A planet missing from the per-realm list has no realms and shows its own marker.
            const std::optional<Line> perRealm = lookUp(lists[PerRealmList], planet.name, bound);
            const Figure d = perRealm ? perRealm->figure : whole(0);
            // A figure of 0 leaves the planet with no realms instead of dividing by it. Otherwise
            // the rounded net worth is divided: 900 at 2.5 per realm is 900 * 4 / 10 = 360.
            if (d.num != 0) {
                row.realms = checked(roundHalfEven(row.netWorth * d.den, d.num));
            }
            totalRealms = checked(totalRealms + row.realms);
            row.shownMarker = perRealm ? perRealm->marker : planet.marker;
            row.shownName = planet.name;
            // Dividing by a zero total fails with 11, but 0 / 0 fails with 6. The row is not added
            // yet, so the planet that fails does not appear in the expectation.
            if (totalNetWorth == 0) {
                throw RunFailure{row.netWorth != 0 ? 11 : 6};
            }
            row.netWorthPercent = percentField(row.netWorth, totalNetWorth);
            // The net worth is tested first, so when both totals are zero its failure is the one
            // reported.
            if (totalRegions == 0) {
                throw RunFailure{row.regions != 0 ? 11 : 6};
            }
            row.regionsPercent = percentField(row.regions, totalRegions);
            if (nearTenthBoundary(row.netWorth, totalNetWorth)) {
                outcome.nearBoundary = true;
                outcome.nearNetWorth = true;
            }
            if (nearTenthBoundary(row.regions, totalRegions)) {
                outcome.nearBoundary = true;
            }
            // Counted when planets 41, 82 and so on have been worked out; a failure on planet 41
            // itself comes before its wait.
            if (i % 41 == 0) {
                ++e.pageWaits;
            }
            e.planets.push_back(row);
        }
        // The totals are filled in before any average can fail, so they are there for a failed
        // summary too.
        ExpectedSummary& s = e.summary;
        s.planetCount = planetCount;
        s.totalNetWorth = totalNetWorth;
        s.totalRegions = totalRegions;
        s.totalScore = totalScore;
        s.totalRealms = totalRealms;
        // With no planets the averages would be 0 / 0, hence failure 6.
        if (planetCount == 0) {
            throw RunFailure{6};
        }
        s.netWorthPerPlanet = checked(roundHalfEven(totalNetWorth, planetCount));
        // Possible even with planets in the league, when none has realms or negative realms cancel
        // the others.
        if (totalRealms == 0) {
            throw RunFailure{totalNetWorth != 0 ? 11 : 6};
        }
        s.netWorthPerRealm = checked(roundHalfEven(totalNetWorth, totalRealms));
        s.regionsPerPlanet = checked(roundHalfEven(totalRegions, planetCount));
        s.regionsPerRealm = checked(roundHalfEven(totalRegions, totalRealms));
        s.scorePerPlanet = checked(roundHalfEven(totalScore, planetCount));
        s.scorePerRealm = checked(roundHalfEven(totalScore, totalRealms));
        s.realmsPerPlanet = checked(roundHalfEven(totalRealms, planetCount));
        // Reached only when every average could be computed; expectedPages draws the summary rows
        // on this alone.
        e.summaryDrawn = true;
    } catch (const RunFailure& failure) {
        e.failure = failure.number;
        e.diagnostic = diagnosticLines(failure.number);
    }
    return outcome;
}

// ---- the league ----

struct Planet {
    std::string name;  // 31 bytes
    char marker = ' ';
    Figure netWorth, regions, score, perRealm;
};

// Cut or filled to exactly 31 bytes, so that names can be compared as whole fields.
std::string paddedName(const std::string& name) {
    std::string field = name.substr(0, nameWidth);
    field.resize(nameWidth, ' ');
    return field;
}

std::string planetName(Dice& dice, int index) {
    static const char* const words[] = {
        "Amber",   "Basalt",  "Cinder", "Dune",    "Ember",  "Fjord", "Garnet", "Harbor", "Iris",
        "Juniper", "Kestrel", "Lumen",  "Mistral", "Nimbus", "Onyx",  "Pyre",   "Quill",  "Rook"};
    const auto word = [&] { return std::string(words[dice.between(0, 17)]); };
    // The index ends every name and keeps names apart even when the same words are drawn.
    const std::string number = std::to_string(index);
    if (index % 5 == 0) {
        // A name filling the whole field.
        std::string name;
        while (name.size() < nameWidth) {
            name += word();
        }
        // The words are cut to leave room for the blank and the number: for planet 10, 28
        // characters of words, a blank and "10" make 31.
        return name.substr(0, nameWidth - number.size() - 1) + " " + number;
    }
    return word() + " " + word() + " " + number;
}

// A name that differs from `name` only in letter case or by a blank.
std::string lookAlike(Dice& dice, const std::string& name) {
    const long long kind = dice.between(0, 2);
    if (kind == 0) {
        std::string upper = name;
        for (char& c : upper) {
            // toupper is undefined for negative values, which a plain char can hold.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        return upper;
    }
    // Blanking the last byte would change nothing in a name that already ends in a blank, so such
    // a name is shifted right by one instead.
    if (kind == 1 || name.back() == ' ') {
        return paddedName(" " + name);
    }
    return name.substr(0, nameWidth - 1) + " ";
}

char someMarker(Dice& dice) {
    // Blank stands three times among the seven, so that about three planets in seven have no
    // visible marker.
    static const char markers[] = {' ', ' ', ' ', '*', '+', '!', '#'};
    return markers[dice.between(0, 6)];
}

// The whole 3-byte id field.
std::string someId(Dice& dice) {
    const std::string id = std::to_string(dice.between(1, 999));
    return std::string(3 - id.size(), ' ') + id;
}

// The drawn digit leads away from zero: -12 with a 3 becomes -123 / 10, which is -12.3.
Figure tenths(Dice& dice, long long value, bool fractions) {
    if (!fractions) {
        return whole(value);
    }
    return {value * 10 + (value < 0 ? -1 : 1) * dice.between(0, 9), 10};
}

// The net worth per realm that makes about `realms` realms of `netWorth`.
Figure perRealmOf(long long netWorth, long long realms, bool fractions) {
    // 1000 over 3 realms is 4000 / 3, rounded to 1333 quarters, or 333.25. `realms` must not be 0.
    if (fractions) {
        Figure quarters{roundHalfEven(netWorth * 4, realms), 4};
        // The 3 leaves room for ".25" or ".75": 9000000 has seven digits and would need ten
        // columns, so it is written whole.
        if (figureText(whole(quarters.num / 4)).size() + 3 <= figureWidth) {
            return quarters;
        }
    }
    return whole(roundHalfEven(netWorth, realms));
}

std::vector<Planet> makePlanets(Dice& dice, const LeagueShape& shape) {
    std::vector<Planet> planets;
    for (int i = 1; i <= shape.planets; ++i) {
        Planet p;
        p.name = paddedName(planetName(dice, i));
        p.marker = someMarker(dice);
        // These are drawn even if a branch below replaces them, so the draws before that branch
        // are the same for every shape.
        long long worth = dice.between(shape.smallestNetWorth, shape.largestNetWorth);
        long long regions = dice.between(1, 4000);
        long long score = dice.between(0, 9000000);
        // Without `negatives` the chance is not drawn at all, so switching it on also shifts the
        // draws that follow.
        if (shape.negatives && dice.chance(12)) {
            worth = -dice.between(0, shape.smallestNetWorth / 2);
            regions = dice.chance(50) ? 0 : -dice.between(1, 20);
            score = -dice.between(0, 50000);
        }
        if (shape.limits == Limits::NearLimit) {
            // Whole figures this small add up to at most 600, which fits in the 647 left between
            // 2147483000 and the 32-bit limit. With 3 planets each has at most 200.
            worth = dice.between(0, 600 / std::max(1, shape.planets));
            score = dice.between(0, 600 / std::max(1, shape.planets));
        }
        p.netWorth = tenths(dice, worth, shape.fractions);
        p.regions = tenths(dice, regions, shape.fractions);
        p.score = tenths(dice, score, shape.fractions);
        planets.push_back(p);
    }
    switch (shape.limits) {
        case Limits::NearLimit:
            if (!planets.empty()) {
                Planet& rich =
                    planets[static_cast<std::size_t>(dice.between(0, shape.planets - 1))];
                // Ten digits are too wide for the column, so the figure needs the exponent form.
                rich.netWorth = whole(2147483000, true);
                rich.regions = whole(999999999);
                planets.back().score = whole(2147483000, true);
            }
            break;
        case Limits::SumPastLimit:
            // Either figure is within the 32-bit range, but the two together make 2,400,000,000.
            // One planet alone does not pass the limit.
            for (std::size_t i = 0; i < std::min<std::size_t>(2, planets.size()); ++i) {
                planets[i].netWorth = whole(1200000000, true);
            }
            break;
        default:
            break;
    }
    // Compares fractions without dividing: 15 / 10 against 2 / 1 is 15 * 1 against 2 * 10, so 2
    // comes first. Planets of equal net worth keep the order they were made in.
    std::stable_sort(planets.begin(), planets.end(), [](const Planet& a, const Planet& b) {
        return a.netWorth.num * b.netWorth.den > b.netWorth.num * a.netWorth.den;
    });
    // Late in the net-worth order, so that the failure comes after some pages.
    const std::size_t late = std::min<std::size_t>(planets.size(), listLimit);
    if (shape.limits == Limits::FigurePastLimit && late > 0) {
        // Past the 32-bit range on its own, so it fails when its row is worked out.
        planets[late > 1 ? late - 2 : 0].score = whole(3000000000, true);
    }
    if (shape.limits == Limits::ScoreSumPastLimit && late > 1) {
        // Each score is within the range, but together they reach 2,200,000,000, so the failure is
        // in the running total.
        planets[late - 2].score = planets[late - 1].score = whole(1100000000, true);
    }
    // Comes last because the figure per realm is derived from the net worth, which the limits
    // above may have replaced.
    for (Planet& p : planets) {
        long long realms = dice.between(1, 30);
        if (shape.negatives && dice.chance(10)) {
            realms = -dice.between(1, 6);
        }
        const long long worth = rounded(p.netWorth);
        p.perRealm =
            shape.noRealms || worth == 0 ? whole(0) : perRealmOf(worth, realms, shape.fractions);
    }
    return planets;
}

// A repeated line: the same name and marker, another id and a figure near the first.
Line repeated(Dice& dice, const Line& line) {
    Line copy = line;
    copy.id = someId(dice);
    // Gives a figure from half to one and a half times the original: 200 becomes 100 plus 0 to
    // 200.
    copy.figure.num = line.figure.num / 2 + line.figure.num * dice.between(0, 100) / 100;
    if (copy.figure.exponent) {
        copy.figure = whole(copy.figure.num);
    }
    return copy;
}

// Puts copies of some lines further down the list. A copy never lands before its original, so a
// search by name still finds the original first.
void insertRepeats(Dice& dice, std::vector<Line>& list, int percent) {
    if (percent == 0) {
        // Leaves before any draw, so a league without repeats uses up no numbers here.
        return;
    }
    for (std::size_t n = 0; n < list.size(); ++n) {
        if (dice.chance(percent)) {
            const auto at = static_cast<std::size_t>(
                dice.between(static_cast<long long>(n) + 1, static_cast<long long>(list.size())));
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), repeated(dice, list[n]));
            // Steps over the following line, which is the copy itself when it went in directly
            // behind its original.
            ++n;
        }
    }
}

// The net worth list decides which planets the report shows and in what order. The other three are
// made from the same planets, but with some missing, renamed or repeated.
Lists makeLists(Dice& dice, const LeagueShape& shape, const std::vector<Planet>& planets) {
    Lists lists;
    for (const Planet& p : planets) {
        lists[NetWorthList].push_back({someId(dice), p.marker, p.name, p.netWorth});
    }
    insertRepeats(dice, lists[NetWorthList], shape.duplicatePercent);
    // Repeats push the last planets out, so the list keeps the length the shape asks for. A planet
    // pushed out can still stand in the other lists.
    lists[NetWorthList].resize(
        std::min(lists[NetWorthList].size(), static_cast<std::size_t>(shape.planets)));
    const auto figureOf = [](const Planet& p, std::size_t k) {
        return k == RegionsList ? p.regions : k == ScoreList ? p.score : p.perRealm;
    };
    for (std::size_t k = RegionsList; k <= PerRealmList; ++k) {
        std::vector<Line>& list = lists[k];
        for (const Planet& p : planets) {
            // The outsized scores are always found, so that their league keeps its point.
            const bool outsized = k == ScoreList && figureOf(p, k).num >= 1100000000;
            // An outsized score skips the draw as well as the chance of being left out.
            if (!outsized && dice.chance(shape.missingPercent)) {
                continue;
            }
            const std::string name =
                !outsized && dice.chance(shape.lookAlikePercent) ? lookAlike(dice, p.name) : p.name;
            // Only the per-realm list's marker is shown; the others' markers must not be.
            const char marker = k == PerRealmList ? p.marker : someMarker(dice);
            list.push_back({someId(dice), marker, name, figureOf(p, k)});
        }
        // Each list is in descending order of its own figure, so a planet's position differs from
        // list to list.
        std::stable_sort(list.begin(), list.end(), [](const Line& a, const Line& b) {
            return a.figure.num * b.figure.den > b.figure.num * a.figure.den;
        });
        // Done after sorting, which could otherwise move a copy with a larger figure ahead of its
        // original.
        insertRepeats(dice, list, shape.duplicatePercent);
    }
    return lists;
}

// Moves the figures a little until no percentage lies next to a rounding step.
Outcome settle(Lists& lists, const LeagueShape& shape) {
    const bool lfOnly = shape.lineEnds == LineEnds::LfOnly;
    // Near the limit the figures go down, since raising them could push a total out of range and
    // change the failure being tested.
    const long long step = shape.limits == Limits::NearLimit ? -1 : 1;
    for (int attempt = 0; attempt < 500; ++attempt) {
        Outcome outcome = workOut(lists, lfOnly);
        if (!outcome.nearBoundary) {
            return outcome;
        }
        const std::size_t planetCount = std::min(lists[NetWorthList].size(), listLimit);
        // A net-worth percentage is dealt with first; regions get their turn in a later attempt.
        std::vector<Line>& list = outcome.nearNetWorth ? lists[NetWorthList] : lists[RegionsList];
        // The last line that is still counted in the total. The list cannot be empty here, because
        // a percentage is only examined when its total is not zero.
        Figure& figure = list[std::min(planetCount, list.size()) - 1].figure;
        // Adding the denominator moves the figure by one whole unit, 12.3 to 13.3. That shifts the
        // total and with it the percentages, so everything is worked out again.
        figure.num += step * figure.den;
    }
    throw std::logic_error("no figures found that keep the percentages clear of rounding steps");
}

std::string lineEnd(Dice& dice, LineEnds ends) {
    switch (ends) {
        case LineEnds::CrLf:
            return "\r\n";
        case LineEnds::CrOnly:
            return "\r";
        case LineEnds::LfOnly:
            return "\n";
        case LineEnds::Mixed:
            break;
    }
    // Only mixed line ends draw a number; the fixed kinds return without one.
    return dice.chance(50) ? "\r\n" : "\r";
}

// Puts one to three zero bytes anywhere in the line, its end included. workOut does not know of
// them, so the report is expected to read as if they were not there.
std::string withNuls(Dice& dice, std::string line) {
    for (long long n = dice.between(1, 3); n > 0; --n) {
        line.insert(static_cast<std::size_t>(dice.between(0, static_cast<long long>(line.size()))),
                    1, '\0');
    }
    return line;
}

std::string standingsFile(Dice& dice, const LeagueShape& shape, const std::string& title,
                          const std::vector<Line>& list) {
    // Six header lines, as in standingsText; planet lines start on the seventh.
    std::vector<std::string> lines = {"VANTALLY standings, " + title,
                                      "",
                                      "  Id   Planet                             Figure",
                                      "----------------------------------------------",
                                      "",
                                      ""};
    for (const Line& line : list) {
        lines.push_back(lineText(line));
    }
    std::string bytes;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        bytes += shape.nulBytes ? withNuls(dice, lines[n]) : lines[n];
        if (n + 1 < lines.size() || !shape.lastLineUnended) {
            bytes += lineEnd(dice, shape.lineEnds);
        }
    }
    // Ctrl-Z ends the text for the reader. The planet line behind it is in no list, so it would
    // show up as a difference if it were read.
    if (shape.ctrlZ) {
        bytes += "\x1a" + planetLine("1", ' ', "After The End", "77") + "\r\n";
    }
    return bytes;
}

}  // namespace

void PrintTo(const LeagueShape& shape, std::ostream* out) {
    *out << "seed " << shape.seed << ", " << shape.planets << " planets";
}

// Failure 6 has a text of its own and a line of advice; other numbers go into the general message.
std::vector<std::string> diagnosticLines(int errorNumber) {
    if (errorNumber == 6) {
        return {diagnostic::tooBig, diagnostic::tooBigAdvice};
    }
    return {diagnostic::unknownError(errorNumber)};
}

GeneratedLeague generateLeague(const LeagueShape& shape) {
    // The upper bound lies above the 255 lines copied per list, so that cutting a list off can be
    // tested.
    if (shape.planets < 0 || shape.planets > 300) {
        throw std::logic_error("a league of 0 to 300 planets");
    }
    Dice dice(shape.seed);
    const std::vector<Planet> planets = makePlanets(dice, shape);
    // Not const, because settle changes the figures in place.
    Lists lists = makeLists(dice, shape, planets);
    GeneratedLeague league;
    // Must come before the files are written: they have to hold the figures after the last
    // adjustment.
    league.expected = settle(lists, shape).expected;
    static const char* const titles[] = {
        "Top Planets by Total Networth", "Top Planets by Total Regions",
        "Top Planets by Total Score", "Top Planets by Average Networth Per Realm"};
    for (std::size_t k = 0; k < 4; ++k) {
        league.files[leagueFileNames[k]] = standingsFile(dice, shape, titles[k], lists[k]);
    }
    std::string config = configText(leagueFileNames);
    // The configuration follows the shape only for CR line ends; in the other shapes it keeps CR
    // LF.
    if (shape.lineEnds == LineEnds::CrOnly) {
        for (std::size_t at = config.find("\r\n"); at != std::string::npos;
             at = config.find("\r\n", at)) {
            // Removes the LF and leaves the CR, so the next search can go on from the same place.
            config.erase(at + 1, 1);
        }
    }
    league.files["VANTALLY.DAT"] = config;
    return league;
}

void writeLeagueFiles(const TempDir& folder, const GeneratedLeague& league) {
    for (const auto& [name, bytes] : league.files) {
        folder.write(name, bytes);
    }
}

// ---- the screens ----

namespace {

// One screen row of 80 cells, written as the report writes it: later texts cover earlier ones.
class RowCells {
  public:
    void put(int column, std::string_view text) {
        // Columns count from 1. A text may end exactly in column 80; a longer one throws, as
        // wrapping is not modelled.
        if (column < 1 || column - 1 + static_cast<int>(text.size()) > screenColumns) {
            throw std::logic_error("a text that would run past column 80: " + std::string(text));
        }
        for (std::size_t n = 0; n < text.size(); ++n) {
            // A zero byte shows as a blank, as with the id, marker or name of a zero record.
            cells_[static_cast<std::size_t>(column - 1) + n] = text[n] == '\0' ? ' ' : text[n];
        }
    }
    std::string text() const { return withoutTrailingBlanks(cells_); }

  private:
    std::string cells_ = std::string(screenColumns, ' ');
};

std::string ruleText() {
    std::string rule;
    for (int n = 0; n < 80; ++n) {
        // Columns 6 to 20 are double. Each character takes three bytes, so the rule is 240 bytes
        // long but 80 columns wide, which is why it does not go through RowCells.
        rule += n >= 5 && n < 20 ? "═" : "─";
    }
    return rule;
}

std::string tableRowText(const ExpectedPlanet& planet) {
    RowCells row;
    row.put(1, planet.id);
    row.put(4, std::string(1, planet.shownMarker));
    row.put(5, planet.shownName);
    // Must follow the name, which fills columns 5 to 35: the figure's field starts at 28 and
    // covers the name's last eight.
    row.put(28, integerField(planet.netWorth, 12));
    row.put(45, integerField(planet.regions, 12));
    // Written after the regions on purpose. The percentage takes columns 41 to 45 and the regions
    // field starts at 45, so in the other order a leading blank would wipe out the tenth.
    row.put(41, planet.netWorthPercent);
    row.put(64, integerField(planet.score, 12));
    row.put(58, planet.regionsPercent);
    row.put(79, integerField(planet.realms, 2, false));
    return row.text();
}

int shiftOf(long long figure) {
    // Figures above 1000 stand one column further right: 1000 is not shifted, 1001 is.
    return figure > 1000 ? 1 : 0;
}

// A summary row: the label, then the net worth figure after a tab, then the other figures.
std::string summaryRowText(const std::string& label, long long netWorth, long long regions,
                           long long score, int realmsColumn, const std::string& realms) {
    RowCells row;
    row.put(1, label);
    const int netWorthColumn = 22 + shiftOf(netWorth);
    // The label may reach as far as the column before the figure. "Total for 255 Planets" has 21
    // characters and just fits before column 22.
    if (static_cast<int>(label.size()) + 1 > netWorthColumn) {
        throw std::logic_error("a summary label past its figure");
    }
    row.put(netWorthColumn, integerField(netWorth, 17));
    row.put(45 + shiftOf(regions), integerField(regions, 11));
    row.put(61 + shiftOf(score), integerField(score, 14));
    // Column 0 means that the row has no realms figure.
    if (realmsColumn != 0) {
        row.put(realmsColumn, realms);
    }
    return row.text();
}

ScreenSnapshot blankScreen(int screenRows) {
    return expectedRows(std::vector<std::string>(static_cast<std::size_t>(screenRows)));
}

void setRow(ScreenSnapshot& screen, int row, std::string text, int color) {
    // Rows count from 1, and at() throws for a row beyond the screen.
    screen.rows.at(static_cast<std::size_t>(row - 1)).text = std::move(text);
    expectColor(screen, row, color);
}

ScreenSnapshot headingScreen(std::string_view date, int screenRows) {
    ScreenSnapshot screen = blankScreen(screenRows);
    setRow(screen, 1, std::string(25, ' ') + "VQR Statistics for: " + std::string(date), 10);
    setRow(screen, 2,
           " Id Planet Name               Net Worth-Percent  Regions-Percent    Score Realms", 13);
    setRow(screen, 3, ruleText(), 12);
    return screen;
}

}  // namespace

// Builds the pages from the finished rows. The tallest one has 41 planets in rows 4 to 44 and the
// summary in rows 45 to 48, so a league that fills it needs a screen of at least 48 rows.
std::vector<ScreenSnapshot> expectedPages(const LeagueExpectation& expected, std::string_view date,
                                          int screenRows) {
    std::vector<ScreenSnapshot> pages;
    if (!expected.reportShown) {
        return pages;
    }
    pages.push_back(headingScreen(date, screenRows));
    int row = 3;
    for (std::size_t n = 0; n < expected.planets.size(); ++n) {
        const auto index = static_cast<int>(n) + 1;
        // The new page opens before planet 41 is drawn, so the first page holds 40 planets and a
        // full later one 41.
        if (index % 41 == 0) {
            pages.push_back(headingScreen(date, screenRows));
            row = 3;
        }
        ++row;
        setRow(pages.back(), row, tableRowText(expected.planets[n]), index % 2 == 0 ? 15 : 7);
    }
    if (expected.summaryDrawn) {
        const ExpectedSummary& s = expected.summary;
        ScreenSnapshot& page = pages.back();
        setRow(page, row + 1,
               summaryRowText("Total for " + std::to_string(s.planetCount) + " Planets",
                              s.totalNetWorth, s.totalRegions, s.totalScore, 76,
                              integerField(s.totalRealms, 5)),
               11);
        setRow(page, row + 2,
               summaryRowText("Average per Planet", s.netWorthPerPlanet, s.regionsPerPlanet,
                              s.scorePerPlanet, 79, integerField(s.realmsPerPlanet, 2, false)),
               11);
        setRow(page, row + 3,
               summaryRowText("Average per Realm", s.netWorthPerRealm, s.regionsPerRealm,
                              s.scorePerRealm, 0, ""),
               11);
        setRow(page, row + 4, ruleText(), 12);
    } else {
        // The page the failure struck on is cleared by the error trap before it is ever shown.
        pages.resize(static_cast<std::size_t>(expected.pageWaits));
    }
    return pages;
}

// Starts from a blank screen, since the error trap clears the report before its lines are written
// from row 1.
ScreenSnapshot diagnosticScreen(const std::vector<std::string>& lines, int screenRows) {
    ScreenSnapshot screen = blankScreen(screenRows);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        setRow(screen, static_cast<int>(n) + 1, lines[n], 12);
    }
    return screen;
}

}  // namespace vqr::test
