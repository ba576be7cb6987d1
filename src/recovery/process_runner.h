#pragma once

#include <string>

namespace vqr {

// Runs a command line through the system's command interpreter and waits for it; the outcome of
// the interpreter and of the command is not examined.
class ProcessRunner {
  public:
    virtual ~ProcessRunner() = default;
    // Runs `commandLine` through the command interpreter, in the program's own environment, and
    // returns when the interpreter has ended. err::OutOfMemory when the system has too little
    // memory to start the interpreter, err::IllegalFunctionCall when it cannot be started for any
    // other reason.
    virtual void runCommandLine(const std::string& commandLine) = 0;
};

}  // namespace vqr
