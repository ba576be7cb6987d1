#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/screen_snapshot.h"

namespace vqr::test {

// An ANSI bulletin file as a board's viewer shows it.
struct AnsiReplay {
    std::vector<ScreenSnapshot> screens;  // each as it stood before the next clear-screen sequence
    std::string text;                     // the bytes before the end-of-file byte
    std::string sauce;  // the 128-byte SAUCE record after it; empty when the file has none
};

// Replays `file` through a terminal emulator (libvterm) of 80 x 50 that shows bold as bright:
// the text's bytes above 127 are turned from code page 437 into UTF-8 first, and each screen is
// read before the clear-screen sequence that starts the next one, and at the end.
AnsiReplay replayAnsiBulletin(std::string_view file);

}  // namespace vqr::test
