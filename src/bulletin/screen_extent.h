#pragma once

#include <cstdint>

#include "screen/screen_model.h"

namespace vqr {

// A cell that shows nothing: a blank, or a zero byte, which shows as one.
inline bool isBlankGlyph(std::uint8_t glyph) {
    return glyph == ' ' || glyph == 0;
}

// The number of cells of `row` up to its last one that is not blank.
int usedColumns(const ScreenModel& screen, int row);
// The number of rows of `screen` up to its last one that is not blank.
int usedRows(const ScreenModel& screen);

// Whether `later` still shows all that `earlier` showed: the same screen, not blanked since, with
// every cell that held a glyph unchanged. Then `earlier` was only a stage of `later`.
bool stillShows(const ScreenModel& later, const ScreenModel& earlier);

}  // namespace vqr
