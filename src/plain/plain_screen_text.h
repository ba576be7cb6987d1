#pragma once

#include <string>

#include "screen/screen_model.h"

namespace vqr {

// Appends one row of a screen to `text` as plain text: its glyphs in UTF-8 (in ASCII when
// `asciiOnly`), trailing blanks cut.
void appendPlainRow(const ScreenModel& screen, int row, std::string& text, bool asciiOnly = false);
// Whether row `row` shows any glyph: whether its plain text holds anything.
bool rowHoldsText(const ScreenModel& screen, int row);

}  // namespace vqr
