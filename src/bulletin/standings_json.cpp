/*
 * Writes two JSON documents by appending to a single string: the standings, and the failures of a
 * run. Both open with the same heading, so a reader can check format and version before looking
 * for planets or failures. Members places the separators between the members of an object, and
 * appendString does the escaping. Braces and brackets are written by the functions themselves, so
 * each must close what it opened before the enclosing object goes on.
 */
#include "bulletin/standings_json.h"

#include <cstdio>
#include <initializer_list>
#include <utility>

#include "bulletin/standings_cells.h"
#include "common/failure.h"

namespace vqr {

namespace {

// `text`, which holds valid UTF-8, as a JSON string.
void appendString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    out += '"';
}

// Writes the members of one object in order, each after the one before.
class Members {
  public:
    // Keeps a reference to `out` and a view of `separator`, so both must outlive the object. Use a
    // new Members for each JSON object, since only a new one omits the separator before its first
    // member.
    Members(std::string& out, std::string_view separator) : out_(out), separator_(separator) {}

    // Leaves the value to the caller, who must append exactly one before the next member; this is
    // how arrays and nested objects are written.
    void name(std::string_view key) {
        if (!first_) {
            out_ += separator_;
        }
        first_ = false;
        appendString(out_, key);
        out_ += ": ";
    }
    // `digits` goes out unquoted and unchecked, so it must already be a valid JSON number.
    void number(std::string_view key, std::string_view digits) {
        name(key);
        out_ += digits;
    }
    void number(std::string_view key, std::int64_t value) { number(key, std::to_string(value)); }
    void string(std::string_view key, std::string_view text) {
        name(key);
        appendString(out_, text);
    }

  private:
    std::string& out_;
    std::string_view separator_;
    bool first_ = true;
};

constexpr std::string_view topSeparator = ",\n  ";
constexpr std::string_view inlineSeparator = ", ";

// The members every document opens with, after its "{".
void appendHeading(Members& top, const CalendarDate& date, const std::string& league) {
    // These values must not vary in form between the two documents. The league path is cleaned
    // first because appendString passes bytes above 0x7F through as they are.
    top.string("format", standingsFormatName);
    top.number("version", standingsFormatVersion);
    top.string("date", isoDate(date));
    top.string("league", cleanUtf8(league));
}

// The member `key` of `top`: an object of whole figures, on one line.
void appendFigures(Members& top, std::string& out, std::string_view key,
                   std::initializer_list<std::pair<std::string_view, std::int32_t>> figures) {
    // `out` must be the string `top` writes to, or the object would land away from its key. The
    // inner Members tracks its own first member, so `top` still puts its separator before the next
    // key.
    top.name(key);
    out += '{';
    Members members(out, inlineSeparator);
    for (const auto& [name, value] : figures) {
        members.number(name, value);
    }
    out += '}';
}

void appendPlanet(std::string& out, const PlanetRow& row) {
    // Uses the same cells as the CSV rows, so both formats carry equal values.
    const PlanetCells cells = planetCells(row);
    out += '{';
    Members planet(out, inlineSeparator);
    planet.string("id", cells.id);
    planet.string("marker", cells.marker);
    planet.string("name", cells.name);
    planet.number("netWorth", cells.netWorth);
    planet.number("netWorthPercent", cells.netWorthPercent);
    planet.number("regions", cells.regions);
    planet.number("regionsPercent", cells.regionsPercent);
    planet.number("score", cells.score);
    planet.number("realms", cells.realms);
    out += '}';
}

}  // namespace

std::string standingsJson(const Standings& standings) {
    std::string out = "{\n  ";
    out.reserve(256 + standings.planets.size() * 224);
    Members top(out, topSeparator);
    appendHeading(top, standings.date, standings.league);

    top.name("planets");
    out += '[';
    // The first planet gets only a line break and indent, later ones a comma as well. With no
    // planets the array closes at once, as "[]".
    const char* separator = "\n    ";
    for (const PlanetRow& row : standings.planets) {
        out += separator;
        separator = ",\n    ";
        appendPlanet(out, row);
    }
    out += standings.planets.empty() ? "]" : "\n  ]";

    const LeagueTotals& t = standings.totals;
    const SummaryFigures& f = standings.summary;
    appendFigures(top, out, "totals",
                  {{"planets", t.planetCount},
                   {"netWorth", t.totalNetWorth},
                   {"regions", t.totalRegions},
                   {"score", t.totalScore},
                   {"realms", t.totalRealms}});
    appendFigures(top, out, "averagePerPlanet",
                  {{"netWorth", f.netWorthPerPlanet},
                   {"regions", f.regionsPerPlanet},
                   {"score", f.scorePerPlanet},
                   {"realms", f.realmsPerPlanet}});
    appendFigures(top, out, "averagePerRealm",
                  {{"netWorth", f.netWorthPerRealm},
                   {"regions", f.regionsPerRealm},
                   {"score", f.scorePerRealm}});
    out += "\n}\n";
    return out;
}

// Shares the heading with standingsJson but has a "failures" array instead of planets and totals.
// An empty list still gives a valid document, with "failures": [].
std::string failuresJson(const CalendarDate& date, const std::string& league,
                         const std::vector<StandingsFailure>& failures) {
    std::string out = "{\n  ";
    Members top(out, topSeparator);
    appendHeading(top, date, league);
    top.name("failures");
    out += '[';
    const char* separator = "\n    ";
    for (const StandingsFailure& failure : failures) {
        out += separator;
        separator = ",\n    ";
        out += '{';
        Members member(out, inlineSeparator);
        member.number("number", failure.number);
        // Both texts are cleaned before they are written, since appendString expects valid UTF-8
        // and would copy a broken byte straight into the document.
        member.string("text", cleanUtf8(standardText(failure.number)));
        member.string("cause", cleanUtf8(failure.cause));
        out += '}';
    }
    out += failures.empty() ? "]" : "\n  ]";
    out += "\n}\n";
    return out;
}

}  // namespace vqr
