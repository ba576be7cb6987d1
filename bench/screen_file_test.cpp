/*
 * Checks that screens survive a trip through text and that malformed text gives an empty list.
 */
#include "screen_file.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vqr::bench {
namespace {

TEST(ScreenFile, GivesBackTheScreensItWasWritten) {
    CellGrid first = blankCellGrid(2, 3);
    first.at(1, 1) = {"\xe2\x94\x80", 12, true};  // a rule, three bytes of UTF-8
    first.at(2, 3) = {"x", 15, true};
    first.cursor = {2, 1};
    CellGrid second = blankCellGrid(2, 3);
    second.cursor = {1, 3};
    // Reading marks every cell black, so the originals must be black throughout to compare equal.
    for (CellGrid* screen : {&first, &second}) {
        for (auto& row : screen->cells) {
            for (GridCell& cell : row) {
                cell.blackBackground = true;
            }
        }
    }
    std::stringstream file;
    writeScreens(file, {first, second});
    const std::vector<CellGrid> read = readScreens(file);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], first);
    EXPECT_EQ(read[1], second);
}

TEST(ScreenFile, ReadsNothingFromTextInAnotherForm) {
    // In turn: no header, one row where two are announced, a wrong word on the cursor line, and
    // four cells for three columns.
    for (const char* text : {"", "2 3 1\ncursor 1 1\nabc\n...\n", "1 3 1\nplace 1 1\nabc\n...\n",
                             "1 3 1\ncursor 1 1\nabcd\n....\n"}) {
        SCOPED_TRACE(text);
        std::istringstream file(text);
        EXPECT_TRUE(readScreens(file).empty());
    }
}

}  // namespace
}  // namespace vqr::bench
