#pragma once

#include "terminal/terminal_size.h"

namespace vqr {

// The size of the terminal on `fd`; 24 x 80 when the terminal does not say.
TerminalSize readTerminalSize(int fd);

}  // namespace vqr
