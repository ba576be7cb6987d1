#pragma once

#include <optional>
#include <string>

#include "recovery/process_runner.h"

namespace vqr {

// The command interpreter is the program COMSPEC names, given "/C" and the command line; where
// COMSPEC is not set it is cmd.exe of the system folder. It runs as a child process with this
// program's environment and standard handles, waited for; Ctrl-C and Ctrl-Break meanwhile reach
// only the child (this program ignores them until it has ended), as system() does on POSIX.
class Win32ProcessRunner : public ProcessRunner {
  public:
    // `comspec` is the value of COMSPEC, null when it is not set.
    explicit Win32ProcessRunner(const wchar_t* comspec);

    CommandOutcome runCommandLine(const std::string& commandLine) override;

  private:
    std::optional<std::wstring> comspec_;
};

}  // namespace vqr
