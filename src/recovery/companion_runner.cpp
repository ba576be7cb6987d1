/*
 * Runs one companion command line with the terminal lent to the child process. The length check
 * and the copy of the line come before the handover, so a refused line leaves the terminal as it
 * was. From then on a scope object takes the terminal back, on a return and on a thrown failure
 * alike.
 */
#include "recovery/companion_runner.h"

#include <string>

#include "common/failure.h"

namespace vqr {

namespace {

// Gives the terminal back to the console however the child ends, its start failing included.
class TerminalHandedOver {
  public:
    explicit TerminalHandedOver(Console& console) : console_(console) {
        console_.beforeChildProcess();
    }
    ~TerminalHandedOver() { console_.afterChildProcess(); }
    TerminalHandedOver(const TerminalHandedOver&) = delete;
    TerminalHandedOver& operator=(const TerminalHandedOver&) = delete;

  private:
    Console& console_;
};

}  // namespace

void runCompanion(Console& console, ProcessRunner& processes, std::string_view commandLine) {
    // A line of exactly 124 characters passes; one of 125 fails.
    if (commandLine.size() > longestCommandLine) {
        fail(err::IllegalFunctionCall, "the companion's command line",
             {"the command line " + std::string(commandLine),
              {},
              " is longer than the " + std::to_string(longestCommandLine) +
                  " characters the command interpreter takes"});
    }
    const std::string line(commandLine);
    const TerminalHandedOver handedOver(console);
    processes.runCommandLine(line);
}

}  // namespace vqr
