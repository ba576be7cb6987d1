#pragma once

#include <string>
#include <vector>

#include "support/vterm_screen.h"

namespace vqr::bench {

struct GridCell {
    std::string glyph = " ";  // UTF-8
    int color = -1;           // text-mode colour number, -1 for the terminal's default
    bool blackBackground = false;
    bool operator==(const GridCell&) const = default;

    bool blank() const { return glyph == " "; }
};

// A terminal screen at one moment, as shown or as wanted: rows of cells, top to bottom, and the
// cursor. Rows and columns count from 1.
struct CellGrid {
    std::vector<std::vector<GridCell>> cells;
    test::ScreenPosition cursor{1, 1};

    int rows() const { return static_cast<int>(cells.size()); }
    int columns() const { return cells.empty() ? 0 : static_cast<int>(cells.front().size()); }
    const GridCell& at(int row, int column) const {
        return cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
    }
    GridCell& at(int row, int column) {
        return cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
    }
    // The row's glyphs with its trailing blanks cut.
    std::string rowText(int row) const;
    bool operator==(const CellGrid&) const = default;
};

// A screen of `rows` x `columns` blank cells.
CellGrid blankCellGrid(int rows, int columns);

// The emulator's screen, cell by cell.
CellGrid cellGridOf(const test::VTermScreen& screen);

// Empty when `shown` has the rows of a plain-text screen (rows past them blank), every cell on
// the black background and every visible character in a text-mode colour; otherwise the first
// difference.
std::string plainTextDifference(const CellGrid& shown, const std::vector<std::string>& plain);

// Empty when `shown` has the glyphs of `wanted`, the colours of its visible characters, the
// black background in every cell and its cursor; otherwise the first difference.
std::string cellGridDifference(const CellGrid& shown, const CellGrid& wanted);

}  // namespace vqr::bench
