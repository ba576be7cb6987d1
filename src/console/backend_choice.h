#pragma once

#include <memory>

#include "console/console_backend.h"

namespace vqr {

// The backend for this process: the terminal when standard output is one (and TERM is not
// "dumb"), plain text otherwise.
std::unique_ptr<ConsoleBackend> makeConsoleBackend();

}  // namespace vqr
