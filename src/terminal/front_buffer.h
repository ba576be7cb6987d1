#pragma once

#include <vector>

#include "screen/screen_model.h"

namespace vqr {

// What the terminal is known to show of the console's cells: for each cell of the console's
// rows and 80 columns, the glyph and colour the terminal shows, or nothing known. Rows and
// columns count from 1.
class FrontBuffer {
  public:
    // `rows` rows of which nothing is known.
    void resize(int rows);
    int rows() const { return rows_; }

    bool known(int row, int column) const { return cells_[index(row, column)].known; }
    // What a known cell shows.
    const Cell& at(int row, int column) const { return cells_[index(row, column)].cell; }
    void show(int row, int column, const Cell& cell) { cells_[index(row, column)] = {cell, true}; }

    // Nothing is known any more.
    void forgetAll();
    // Every cell of the first `rows` rows and `columns` columns is known to be blank.
    void knowBlank(int rows, int columns);
    // Rows 2 to `lastRow` move up by one and row `lastRow` is blank, as the terminal's scroll
    // of those rows makes them.
    void scrollUp(int lastRow);
    // Nothing is known of the row any more.
    void forgetRow(int row);

  private:
    struct Shown {
        Cell cell;
        bool known = false;
    };

    static std::size_t index(int row, int column) {
        return static_cast<std::size_t>((row - 1) * ScreenModel::columns + (column - 1));
    }

    int rows_ = 0;
    std::vector<Shown> cells_;
};

}  // namespace vqr
