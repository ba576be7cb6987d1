#pragma once

#include <string>
#include <vector>

namespace vqr::test {

// A screen as a viewer showed it (a terminal emulator, a board's viewer replaying a bulletin, a
// browser's page), or as a test expects it to show.
struct ScreenSnapshot {
    struct Row {
        std::string text;         // UTF-8, trailing blanks cut
        std::vector<int> colors;  // the text-mode colour (0-15) of each character, -1 where none
                                  // is known; an expected row compares only the colours it gives
        bool anyRest = false;     // expected: the row goes on after `text` with anything
    };
    std::vector<Row> rows;  // from row 1; every row past them is blank
};

// An expected screen of `rows` from row 1, every row below them blank, colours not compared.
ScreenSnapshot expectedRows(const std::vector<std::string>& rows);
// The same with every character of row n in colors[n].
ScreenSnapshot expectedRows(const std::vector<std::string>& rows, const std::vector<int>& colors);
// An expected screen of one row that begins with `start` and goes on with anything, in any
// colour (at least one more character).
ScreenSnapshot expectedRowBeginning(std::string start);
// Expects every character of `row` (from 1) in `color`: of its text where the rest may be
// anything. The screen gets blank rows up to `row` where it has fewer.
void expectColor(ScreenSnapshot& screen, int row, int color);
// `top`'s rows, then `below`'s.
ScreenSnapshot operator+(ScreenSnapshot top, const ScreenSnapshot& below);

// Empty when `shown` shows what `expected` holds: every row's text (rows past either blank) and
// the colour of each character that is not a blank where `expected` gives one; otherwise each
// row that differs, as shown and as expected.
std::string snapshotDifference(const ScreenSnapshot& shown, const ScreenSnapshot& expected);

}  // namespace vqr::test
