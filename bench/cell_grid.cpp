/*
 * Turns an emulated terminal's screen into a grid of cells and compares such grids, with plain
 * text or with another grid. cellGridOf fills the cells that blankCellGrid lays out. Both
 * comparisons go in reading order and return at the first difference, so an empty string means a
 * match.
 */
#include "cell_grid.h"

namespace vqr::bench {

std::string CellGrid::rowText(int row) const {
    std::string text;
    // A length in bytes, not columns, since a glyph may take several: the cells "a", " ", "b", " "
    // give 3, and an all-blank row gives an empty string.
    std::size_t kept = 0;
    for (int column = 1; column <= columns(); ++column) {
        text += at(row, column).glyph;
        if (!at(row, column).blank()) {
            kept = text.size();
        }
    }
    text.resize(kept);
    return text;
}

CellGrid blankCellGrid(int rows, int columns) {
    CellGrid grid;
    grid.cells.assign(static_cast<std::size_t>(rows),
                      std::vector<GridCell>(static_cast<std::size_t>(columns)));
    return grid;
}

CellGrid cellGridOf(const test::VTermScreen& screen) {
    CellGrid grid = blankCellGrid(screen.rows(), screen.columns());
    for (int row = 1; row <= screen.rows(); ++row) {
        for (int column = 1; column <= screen.columns(); ++column) {
            GridCell& cell = grid.at(row, column);
            cell.glyph = screen.cellText(row, column, 1);
            cell.color = screen.cellColor(row, column);
            cell.blackBackground = screen.cellBackgroundIsBlack(row, column);
        }
    }
    grid.cursor = screen.cursor();
    return grid;
}

std::string plainTextDifference(const CellGrid& shown, const std::vector<std::string>& plain) {
    for (int row = 1; row <= shown.rows(); ++row) {
        const auto index = static_cast<std::size_t>(row - 1);
        const std::string wanted = index < plain.size() ? plain[index] : "";
        // rowText has cut the trailing blanks, so a plain row must come without trailing spaces to
        // match.
        if (shown.rowText(row) != wanted) {
            return "row " + std::to_string(row) + " shows \"" + shown.rowText(row) +
                   "\", plain text \"" + wanted + "\"";
        }
        for (int column = 1; column <= shown.columns(); ++column) {
            const GridCell& cell = shown.at(row, column);
            // A blank passes in any colour, as only its background shows.
            if (!cell.blackBackground || (!cell.blank() && cell.color < 0)) {
                return "row " + std::to_string(row) + " column " + std::to_string(column) +
                       ": colour " + std::to_string(cell.color) +
                       (cell.blackBackground ? " on black" : " not on black");
            }
        }
    }
    return {};
}

std::string cellGridDifference(const CellGrid& shown, const CellGrid& wanted) {
    // The loops follow the size of `wanted` and at() checks no bounds, so `shown` must have at
    // least as many rows and columns.
    for (int row = 1; row <= wanted.rows(); ++row) {
        for (int column = 1; column <= wanted.columns(); ++column) {
            const GridCell& want = wanted.at(row, column);
            const GridCell& got = shown.at(row, column);
            if (got.glyph != want.glyph || (!want.blank() && got.color != want.color) ||
                !got.blackBackground) {
                return "row " + std::to_string(row) + " column " + std::to_string(column) +
                       " shows \"" + got.glyph + "\" in " + std::to_string(got.color) +
                       ", wanted \"" + want.glyph + "\" in " + std::to_string(want.color);
            }
        }
    }
    // Compared last, so a cursor difference is reported only when the cells agree.
    if (shown.cursor != wanted.cursor) {
        return "the cursor is at " + std::to_string(shown.cursor.row) + ", " +
               std::to_string(shown.cursor.column);
    }
    return {};
}

}  // namespace vqr::bench
