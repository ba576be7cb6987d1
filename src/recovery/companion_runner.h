#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "recovery/process_runner.h"

namespace vqr {

// The longest command line the command interpreter takes.
inline constexpr std::size_t longestCommandLine = 124;

// Runs `commandLine` through the command interpreter and waits for it, with the terminal handed
// over meanwhile. A longer line than 124 characters is err::IllegalFunctionCall. Returns the
// cause line of a companion that could not be run or ended with a failure status, empty when it
// ended well: the screens go on as they would, and the line is said with the run's causes at its
// end.
std::string runCompanion(Console& console, ProcessRunner& processes, std::string_view commandLine);

// The cause line of a companion run that ended so, empty when it succeeded:
// "VANTALLY.EXE could not be run (/bin/sh: not found, status 127)".
std::string companionCause(std::string_view commandLine, const CommandOutcome& outcome);

}  // namespace vqr
