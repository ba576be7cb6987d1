#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vqr {

// One character cell: a code page 437 byte and its text-mode colour (0-15, on black).
struct Cell {
    std::uint8_t glyph = ' ';
    std::uint8_t color = 7;
    bool operator==(const Cell&) const = default;
};

// The text screen held in memory: 80 columns by `rows`, the cursor and the current colour.
// Rows and columns count from 1; the cursor column is 81 after a write into column 80.
class ScreenModel {
  public:
    static constexpr int columns = 80;

    explicit ScreenModel(int rows);

    int rows() const { return rows_; }
    const Cell& at(int row, int column) const { return cells_[index(row, column)]; }

    // Draws `glyphs` in `glyphColor` from `column` of `row` on; they must fit the row.
    void draw(int row, int column, std::string_view glyphs, std::uint8_t glyphColor);
    // Which draw, blanking or scroll last changed a cell: a number that only grows, so a screen
    // sink can tell the cells changed since a moment (its take-over after another program drew)
    // from those it must leave as that program left them.
    std::uint64_t stampAt(int row, int column) const { return stamps_[index(row, column)]; }
    std::uint64_t lastStamp() const { return lastStamp_; }

    // Blanks every cell and puts the cursor at 1, 1 (with a new row count).
    void reset(int rows);
    // Rows 1 to rows-1 move up by one; row rows-1 becomes blank, row `rows` is untouched.
    void scrollUp();

    // The row's glyph bytes, 80 of them.
    std::string rowBytes(int row) const;

    // How often the screen was blanked, and scrolled, since it was made: a screen sink that
    // saw the same number of blankings at its last present can send the scrolls since then as
    // scrolls of the terminal instead of repainting the rows.
    std::uint64_t resets() const { return resets_; }
    std::uint64_t scrolls() const { return scrolls_; }

    int cursorRow = 1;
    int cursorColumn = 1;
    int color = 7;

  private:
    static std::size_t index(int row, int column) {
        return static_cast<std::size_t>((row - 1) * columns + (column - 1));
    }

    int rows_;
    std::vector<Cell> cells_;
    std::vector<std::uint64_t> stamps_;
    std::uint64_t lastStamp_ = 0;
    std::uint64_t resets_ = 0;
    std::uint64_t scrolls_ = 0;
};

}  // namespace vqr
