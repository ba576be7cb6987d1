#pragma once

#include <optional>
#include <string>

#include "recovery/process_runner.h"

namespace vqr {

// The command interpreter is the program COMSPEC names, given "/C" and the command line; where
// COMSPEC is not set it is /bin/sh with "-c", which looks the command up through PATH. It runs
// as a child process, waited for, with SIGINT and SIGQUIT ignored by this program meanwhile (the
// child keeps their default handling), as system() does.
class PosixProcessRunner : public ProcessRunner {
  public:
    // `comspec` is the value of COMSPEC, null when it is not set.
    explicit PosixProcessRunner(const char* comspec);

    CommandOutcome runCommandLine(const std::string& commandLine) override;

  private:
    std::optional<std::string> comspec_;
};

}  // namespace vqr
