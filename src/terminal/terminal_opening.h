#pragma once

#include "console/console_devices.h"

namespace vqr {

// The terminal session on standard output, which is a terminal, into `devices` with its keys;
// false where the program does not draw on it (TERM=dumb), and the plain-text mode is to show
// instead. `inputIsTerminal`: whether standard input is the terminal's keyboard too. `asciiOnly`:
// the glyphs in ASCII. `noColor`: no colour codes at all.
bool openTerminal(ConsoleDevices& devices, bool inputIsTerminal, bool asciiOnly, bool noColor);

}  // namespace vqr
