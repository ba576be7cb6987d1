#pragma once

#include <string>

#include "console/screen_model.h"

namespace vqr {

// A screen as plain text: its rows in UTF-8 with trailing blanks cut, trailing empty rows dropped.
std::string plainScreenText(const ScreenModel& screen);

}  // namespace vqr
