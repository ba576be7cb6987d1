#pragma once

#include <cstdint>
#include <string>

namespace vqr {

// How the command interpreter ended, as far as the cause of a failed companion needs it.
struct CommandOutcome {
    // The interpreter's exit status (the command's own, where the interpreter ran it).
    std::uint32_t status = 0;
    // The signal that ended it, 0 when it exited.
    int signal = 0;
    // When the status is the interpreter's way of saying it could not run the command at all:
    // the interpreter as the cause names it ("/bin/sh") and what it could not do ("not found").
    std::string interpreter;
    std::string notRun;

    bool succeeded() const { return status == 0 && signal == 0; }
};

// Runs a command line through the system's command interpreter and waits for it.
class ProcessRunner {
  public:
    virtual ~ProcessRunner() = default;
    // Runs `commandLine` through the command interpreter, in the program's own environment, and
    // returns how the interpreter ended. err::OutOfMemory when the system has too little memory
    // to start the interpreter, err::IllegalFunctionCall when it cannot be started for any other
    // reason.
    virtual CommandOutcome runCommandLine(const std::string& commandLine) = 0;
};

}  // namespace vqr
