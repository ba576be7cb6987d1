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

// A glyph that shows nothing: a blank, or a zero byte, which shows as one.
inline bool isBlankGlyph(std::uint8_t glyph) {
    return glyph == ' ' || glyph == 0;
}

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
    // Blanks every cell and puts the cursor at 1, 1 (with a new row count).
    void reset(int rows);
    // Rows 1 to rows-1 move up by one; row rows-1 becomes blank, row `rows` is untouched.
    void scrollUp();

    // The row's glyph bytes, 80 of them.
    std::string rowBytes(int row) const;

    int cursorRow = 1;
    int cursorColumn = 1;
    int color = 7;

  private:
    static std::size_t index(int row, int column) {
        return static_cast<std::size_t>((row - 1) * columns + (column - 1));
    }

    int rows_;
    std::vector<Cell> cells_;
};

}  // namespace vqr
