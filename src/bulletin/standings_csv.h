#pragma once

#include <string>
#include <string_view>

#include "bulletin/standings.h"

namespace vqr {

// The byte-order mark that opens the CSV file: a spreadsheet on Windows reads the file as UTF-8
// only after one (else in the system's code page, which garbles every glyph above 127).
inline constexpr std::string_view csvByteOrderMark = "\xEF\xBB\xBF";

// The header row, without its line end.
inline constexpr std::string_view csvHeader =
    "id,marker,name,netWorth,netWorthPercent,regions,regionsPercent,score,realms";

// The report's table as CSV (RFC 4180) in UTF-8: the byte-order mark, the header row, then one
// row per planet in the report's order with the JSON document's values, each row ended by CR LF.
// A field is quoted only where it must be: when it holds a quote, a comma or a line end.
std::string standingsCsv(const Standings& standings);

// One text field: quoted where it must be, and an apostrophe before a text that a spreadsheet
// would take for a formula (more than one character, starting with "=", "+", "-" or "@").
std::string csvTextField(std::string_view text);

}  // namespace vqr
