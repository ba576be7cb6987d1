/*
 * Finds a screen's used size by walking back from its far edges; cells count from 1, so 0 means
 * all blank.
 */
#include "bulletin/screen_extent.h"

namespace vqr {

int usedColumns(const ScreenModel& screen, int row) {
    int end = ScreenModel::columns;
    while (end > 0 && isBlankGlyph(screen.at(row, end).glyph)) {
        --end;
    }
    return end;
}

int usedRows(const ScreenModel& screen) {
    int end = screen.rows();
    while (end > 0 && usedColumns(screen, end) == 0) {
        --end;
    }
    return end;
}

}  // namespace vqr
