/*
 * Checks the redraw estimate by building two screens of 12 rows and 10 columns, changing a few
 * cells and comparing the byte count with a sum of named sequence lengths. The fixture gives each
 * test a fresh blank pair, so a row left alone in both costs nothing. Expected sums follow sending
 * order: move, colour code, cells, erase.
 */
#include "redraw_estimate.h"

#include <gtest/gtest.h>

#include <string>

namespace vqr::bench {
namespace {

constexpr std::size_t move = 6;        // ESC [ r ; 1 H for a row below 10
constexpr std::size_t longMove = 7;    // for rows 10 to 99
constexpr std::size_t colorCode = 10;  // ESC [ 0 ; 3x ; 40 m
constexpr std::size_t eraseToEnd = 3;  // ESC [ K

class RowRedraw : public testing::Test {
  protected:
    ScreenSnapshot before = blankSnapshot(12, 10);
    ScreenSnapshot after = blankSnapshot(12, 10);

    static void put(ScreenSnapshot& screen, int row, int column, const std::string& text,
                    int color) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            SnapshotCell& cell =
                screen[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1) + i];
            cell.glyph = std::string(1, text[i]);
            cell.color = color;
        }
    }
};

TEST_F(RowRedraw, SameScreensCostNothing) {
    put(before, 2, 1, "abc", 7);
    put(after, 2, 1, "abc", 7);
    EXPECT_EQ(rowRedrawBytes(before, after), 0u);
}

// The two blanks before "ab" are sent as cells, hence 4, but need no colour code.
TEST_F(RowRedraw, AChangedRowIsSentUpToItsLastCharacter) {
    put(after, 2, 3, "ab", 7);
    EXPECT_EQ(rowRedrawBytes(before, after), move + colorCode + 4);
}

// Row 3 starts in the 7 left over from row 2, so only "d" adds a code there.
TEST_F(RowRedraw, AColourChangeOnlyCountsAtVisibleCharacters) {
    put(after, 2, 1, "a", 7);
    put(after, 2, 2, " ", 15);
    put(after, 2, 3, "b", 7);
    put(after, 3, 1, "c", 7);
    put(after, 3, 2, "d", 15);
    EXPECT_EQ(rowRedrawBytes(before, after), move + colorCode + 3 + move + 2 + colorCode);
}

// Row 11 becomes blank: no cells and no colour, just the longer move and the erase, 7 + 3 bytes.
TEST_F(RowRedraw, AShorterRowErasesTheRestOfTheOldOne) {
    put(before, 2, 1, "abcdef", 7);
    put(after, 2, 1, "ab", 7);
    put(before, 11, 1, "gone", 7);
    EXPECT_EQ(rowRedrawBytes(before, after),
              move + colorCode + 2 + eraseToEnd + longMove + eraseToEnd);
}

TEST_F(RowRedraw, AGlyphCountsWithAllItsBytes) {
    after[0][0].glyph = "\xe2\x94\x80";
    after[0][0].color = 12;
    EXPECT_EQ(rowRedrawBytes(before, after), move + colorCode + 3);
}

}  // namespace
}  // namespace vqr::bench
