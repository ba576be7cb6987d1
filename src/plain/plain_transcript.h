#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/screen_model.h"

namespace vqr {

// The console's screens as plain text that reads as they looked: each line once, in the order
// it appeared. Each look at the screen gives the text to add: the rows the screen gained below
// those given already, or, for a new screen (blanked since, or a row given already has changed
// since), a form feed after any earlier screen and then the whole screen.
class PlainTranscript {
  public:
    // `asciiOnly`: the glyphs in ASCII, not UTF-8.
    explicit PlainTranscript(bool asciiOnly = false) : asciiOnly_(asciiOnly) {}

    std::string gained(const ScreenModel& screen);

  private:
    bool asciiOnly_;
    std::uint64_t seenStamp_ = 0;  // the model's last stamp at the last look
    std::uint64_t seenResets_ = 0;
    std::uint64_t seenScrolls_ = 0;
    // The current screen's rows as text at the last look, from row 1; the first givenCount_ of
    // them have been given. The rows of this look are gathered in rows_, which then takes the
    // place of given_ (the two keep their strings, so a look allocates nothing new).
    std::vector<std::string> given_;
    std::size_t givenCount_ = 0;
    std::vector<std::string> rows_;
    bool screenStarted_ = false;  // whether any row of the current screen was given
    bool gaveAny_ = false;
};

}  // namespace vqr
