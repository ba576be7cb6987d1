#pragma once

#include <string>

#include "screen/screen_model.h"

namespace vqr {

// Appends one row of a screen to `text` as plain text: its glyphs in UTF-8 (in ASCII when
// `asciiOnly`), trailing blanks cut.
void appendPlainRow(const ScreenModel& screen, int row, std::string& text, bool asciiOnly = false);

}  // namespace vqr
