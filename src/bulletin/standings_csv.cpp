/*
 * Builds the CSV table in one string: byte-order mark, header, then a row for each planet. The
 * three texts of a row pass through csvTextField, while its figures are appended as planetCells
 * gives them.
 */
#include "bulletin/standings_csv.h"

#include "bulletin/standings_cells.h"

namespace vqr {

namespace {

constexpr std::string_view rowEnd = "\r\n";

void appendRow(std::string& out, const PlanetCells& cells) {
    for (const std::string_view text : {cells.id, cells.marker, cells.name}) {
        out += csvTextField(text);
        out += ',';
    }
    for (const std::string* number : {&cells.netWorth, &cells.netWorthPercent, &cells.regions,
                                      &cells.regionsPercent, &cells.score}) {
        out += *number;
        out += ',';
    }
    out += cells.realms;
    out += rowEnd;
}

}  // namespace

std::string csvTextField(std::string_view text) {
    // A formula in a planet's name would run when a spreadsheet opens the file; a lone character
    // (a marker) forms none.
    const bool formulaLike =
        text.size() > 1 && std::string_view("=+-@").find(text.front()) != std::string_view::npos;
    // Added before the quoting test, so that the apostrophe ends up inside the quotes: =A,B
    // becomes "'=A,B".
    std::string field = formulaLike ? "'" : "";
    field += text;
    if (field.find_first_of("\",\r\n") == std::string::npos) {
        return field;
    }
    std::string quoted = "\"";
    for (const char c : field) {
        quoted += c;
        // A quote within a quoted field is written twice, or a reader would take it for the
        // field's end.
        if (c == '"') {
            quoted += '"';
        }
    }
    quoted += '"';
    return quoted;
}

std::string standingsCsv(const Standings& standings) {
    std::string out;
    out.reserve(128 + standings.planets.size() * 96);
    out += csvByteOrderMark;
    out += csvHeader;
    out += rowEnd;
    for (const PlanetRow& row : standings.planets) {
        appendRow(out, planetCells(row));
    }
    return out;
}

}  // namespace vqr
