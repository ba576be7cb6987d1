#pragma once

#include <string>
#include <string_view>

#include "common/clock.h"
#include "stats/planet_row.h"

namespace vqr {

// A table row's cells as the data formats write them: texts in UTF-8, each byte as the glyph the
// screen shows for it, and the figures as numbers in plain decimal.
struct PlanetCells {
    std::string id;      // blanks before and after removed
    std::string marker;  // empty for a blank
    std::string name;    // blanks after it removed
    std::string netWorth;
    std::string netWorthPercent;  // with its one decimal, rounded as the screen rounds it
    std::string regions;
    std::string regionsPercent;
    std::string score;
    std::string realms;
};

PlanetCells planetCells(const PlanetRow& row);

// Bytes shown on the report's screen (code page 437), as the UTF-8 of their glyphs.
std::string glyphsUtf8(std::string_view bytes);

// "YYYY-MM-DD".
std::string isoDate(const CalendarDate& date);

// Text from outside the league's files (a folder's path, a cause) as UTF-8 that holds no control
// character: every byte that starts no valid UTF-8 character, and every control character, is
// replaced by U+FFFD.
std::string cleanUtf8(std::string_view text);

}  // namespace vqr
