#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/screen_model.h"

namespace vqr {

// The console's screens as plain text that reads as they looked: each line once, in the order
// it appeared. Each look at the screen gives the text to add: the rows the screen gained below
// those given already, or, for a new screen (blanked since, or a row given already has changed
// since), a form feed after any earlier screen and then the whole screen.
class PlainTranscript {
  public:
    std::string gained(const ScreenModel& screen);

  private:
    std::uint64_t seenStamp_ = 0;  // the model's last stamp at the last look
    std::uint64_t seenResets_ = 0;
    std::uint64_t seenScrolls_ = 0;
    std::vector<std::string> given_;  // the rows of the current screen given so far, from row 1
    bool screenStarted_ = false;      // whether any row of the current screen was given
    bool gaveAny_ = false;
};

}  // namespace vqr
