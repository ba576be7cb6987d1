#pragma once

#include <string>
#include <vector>

#include "support/league_generator.h"

namespace vqr::test {

// A screen as a viewer showed it (a terminal emulator replaying a bulletin, a browser's page):
// each row's text in UTF-8, trailing blanks cut, and the text-mode colour (0-15) of each of its
// characters, -1 where none is known.
struct ScreenSnapshot {
    std::vector<std::string> rows;
    std::vector<std::vector<int>> colors;  // by row, then by character
};

// Empty when `shown` holds the rows of `expected`, every character in the colour of its row;
// otherwise the differences.
std::string snapshotDifference(const ScreenSnapshot& shown, const ExpectedScreen& expected);

}  // namespace vqr::test
