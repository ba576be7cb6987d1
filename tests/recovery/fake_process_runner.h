#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/failure.h"
#include "recovery/process_runner.h"

namespace vqr::test {

// One program start as the runner was asked for it.
struct ProcessCall {
    std::string program;
    std::vector<std::string> arguments;
    bool operator==(const ProcessCall&) const = default;
};

inline void PrintTo(const ProcessCall& call, std::ostream* out) {
    *out << call.program;
    for (const std::string& argument : call.arguments) {
        *out << " [" << argument << "]";
    }
}

// Records every start; fails with `failureNumber` when it is set, and runs `during` while the
// "child" runs, so a test can look at the console in that moment.
class FakeProcessRunner : public ProcessRunner {
  public:
    void run(const std::string& program, const std::vector<std::string>& arguments) override {
        calls.push_back({program, arguments});
        if (during) {
            during();
        }
        if (failureNumber != 0) {
            fail(failureNumber, "starting the command interpreter");
        }
    }

    std::vector<ProcessCall> calls;
    int failureNumber = 0;
    std::function<void()> during;
};

}  // namespace vqr::test
