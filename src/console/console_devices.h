#pragma once

#include <memory>

#include "console/display_modes.h"
#include "console/key_source.h"
#include "console/screen_sink.h"

namespace vqr {

// Where this process's console shows and where its keys come from.
struct ConsoleDevices {
    std::unique_ptr<KeySource> keys;
    // Declared after the keys, so that it goes first: a terminal's screen hears from its keys.
    std::unique_ptr<ScreenSink> screen;
    // A terminal's text modes, owned with the screen; null for the plain-text mode and the
    // bulletins.
    DisplayModes* modes = nullptr;
    // Whether someone at a terminal reads the screen and types the keys (both are terminals).
    bool interactive = false;
};

}  // namespace vqr
