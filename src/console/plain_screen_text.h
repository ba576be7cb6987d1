#pragma once

#include <string>

#include "console/screen_model.h"

namespace vqr {

// One row of a screen as plain text: its glyphs in UTF-8, trailing blanks cut.
std::string plainRowText(const ScreenModel& screen, int row);

}  // namespace vqr
