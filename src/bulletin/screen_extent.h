#pragma once

#include <cstdint>

#include "screen/screen_model.h"

namespace vqr {

// The number of cells of `row` up to its last one that is not blank.
int usedColumns(const ScreenModel& screen, int row);
// The number of rows of `screen` up to its last one that is not blank.
int usedRows(const ScreenModel& screen);

}  // namespace vqr
