#include "redraw_estimate.h"

#include <string>

namespace vqr::bench {

namespace {

constexpr std::size_t colorCodeBytes = 10;
constexpr std::size_t eraseToEndBytes = 3;

// One past the last cell that is not a blank.
std::size_t usedLength(const std::vector<SnapshotCell>& row) {
    std::size_t length = row.size();
    while (length > 0 && row[length - 1].glyph == " ") {
        --length;
    }
    return length;
}

std::size_t cursorMoveBytes(std::size_t row) {
    return std::string("\x1b[" + std::to_string(row) + ";1H").size();
}

}  // namespace

std::size_t rowRedrawBytes(const ScreenSnapshot& before, const ScreenSnapshot& after) {
    std::size_t bytes = 0;
    int color = -2;  // none sent yet
    for (std::size_t r = 0; r < after.size(); ++r) {
        const auto& oldRow = before[r];
        const auto& newRow = after[r];
        if (oldRow == newRow) {
            continue;
        }
        bytes += cursorMoveBytes(r + 1);
        const std::size_t length = usedLength(newRow);
        for (std::size_t c = 0; c < length; ++c) {
            const SnapshotCell& cell = newRow[c];
            // A blank looks the same in every colour on the black background.
            if (cell.glyph != " " && cell.color != color) {
                bytes += colorCodeBytes;
                color = cell.color;
            }
            bytes += cell.glyph.size();
        }
        if (usedLength(oldRow) > length) {
            bytes += eraseToEndBytes;
        }
    }
    return bytes;
}

}  // namespace vqr::bench
