#pragma once

#include <string>
#include <vector>

#include "screen/frame.h"
#include "screen/screen_once.h"

namespace vqr {

// The console's screens as plain text that reads as they looked: each line once, in the order
// it appeared. Each frame gives the text to add: the rows the screen gained below those given
// already, or, for a new screen (one screen once, as its rows run on), a form feed after any
// earlier screen and then the whole screen.
class PlainTranscript {
  public:
    // `asciiOnly`: the glyphs in ASCII, not UTF-8.
    explicit PlainTranscript(bool asciiOnly = false);

    // Appends that text to `text`.
    void gained(const Frame& frame, std::string& text);

  private:
    bool asciiOnly_;
    ScreenOnce screens_;
    bool screenStarted_ = false;  // whether any row of the current screen was given
    bool gaveAny_ = false;
};

}  // namespace vqr
