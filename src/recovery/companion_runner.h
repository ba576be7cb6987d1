#pragma once

#include <string_view>

#include "console/console.h"
#include "recovery/process_runner.h"

namespace vqr {

// The longest command line the command interpreter takes.
inline constexpr std::size_t longestCommandLine = 124;

// Runs `commandLine` through the command interpreter and waits for it, with the terminal handed
// over meanwhile. A longer line than 124 characters is err::IllegalFunctionCall; the interpreter's
// outcome is not examined.
void runCompanion(Console& console, ProcessRunner& processes, std::string_view commandLine);

}  // namespace vqr
