#pragma once

#include <string>
#include <vector>

#include "support/vterm_screen.h"

namespace vqr::bench {

struct SnapshotCell {
    std::string glyph = " ";  // UTF-8
    int color = -1;           // text-mode colour number, -1 for the terminal's default
    bool operator==(const SnapshotCell&) const = default;
};

// What the terminal showed at one moment: rows of cells, top to bottom.
using ScreenSnapshot = std::vector<std::vector<SnapshotCell>>;

// A screen of `rows` x `columns` blank cells.
ScreenSnapshot blankSnapshot(int rows, int columns);

ScreenSnapshot snapshotOf(const test::VTermScreen& screen);

}  // namespace vqr::bench
