#pragma once

#include "console/console_devices.h"

namespace vqr {

// Whether NO_COLOR asks for no colours: set, and not empty.
bool noColorAsked();

// The terminal when standard output is one (and TERM is not "dumb"), plain text otherwise.
ConsoleDevices chooseConsoleDevices();

}  // namespace vqr
