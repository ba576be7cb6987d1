#pragma once

#include <string>
#include <vector>

#include "support/vterm_screen.h"

namespace vqr::bench {

struct SnapshotCell {
    std::string glyph = " ";  // UTF-8
    int color = -1;           // text-mode colour number, -1 for the terminal's default
    bool blackBackground = false;
    bool operator==(const SnapshotCell&) const = default;

    bool blank() const { return glyph == " "; }
};

// What the terminal showed at one moment: rows of cells, top to bottom, and the cursor. Rows
// and columns count from 1.
struct ScreenSnapshot {
    std::vector<std::vector<SnapshotCell>> cells;
    test::ScreenPosition cursor{1, 1};

    int rows() const { return static_cast<int>(cells.size()); }
    int columns() const { return cells.empty() ? 0 : static_cast<int>(cells.front().size()); }
    const SnapshotCell& at(int row, int column) const {
        return cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
    }
    SnapshotCell& at(int row, int column) {
        return cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
    }
    // The row's glyphs with its trailing blanks cut.
    std::string rowText(int row) const;
    bool operator==(const ScreenSnapshot&) const = default;
};

// A screen of `rows` x `columns` blank cells.
ScreenSnapshot blankSnapshot(int rows, int columns);

ScreenSnapshot snapshotOf(const test::VTermScreen& screen);

// Empty when `shown` has the rows of a plain-text screen (rows past them blank), every cell on
// the black background and every visible character in a text-mode colour; otherwise the first
// difference.
std::string plainTextDifference(const ScreenSnapshot& shown, const std::vector<std::string>& plain);

// Empty when `shown` has the glyphs of `wanted`, the colours of its visible characters, the
// black background in every cell and its cursor; otherwise the first difference.
std::string snapshotDifference(const ScreenSnapshot& shown, const ScreenSnapshot& wanted);

}  // namespace vqr::bench
