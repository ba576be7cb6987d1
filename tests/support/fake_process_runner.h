#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/failure.h"
#include "recovery/process_runner.h"

namespace vqr::test {

// Records every command line it is asked to run and runs none; fails with `failureNumber` when it
// is set, else ends as `outcome` says, and runs `during` while the "command" runs, so a test can
// look at the console in that moment.
class FakeProcessRunner : public ProcessRunner {
  public:
    CommandOutcome runCommandLine(const std::string& commandLine) override {
        commandLines.push_back(commandLine);
        if (during) {
            during();
        }
        if (failureNumber != 0) {
            fail(failureNumber, "starting the command interpreter");
        }
        return outcome;
    }

    std::vector<std::string> commandLines;
    int failureNumber = 0;
    // How each "command" ends.
    CommandOutcome outcome;
    std::function<void()> during;
};

}  // namespace vqr::test
