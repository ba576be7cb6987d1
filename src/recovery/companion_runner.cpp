/*
 * Runs a companion command line with the terminal lent to it, then turns the way it ended into one
 * line of text. An overlong line is refused before the console is touched. An empty result means
 * success, so callers can keep the returned string as it is.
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

std::string companionCause(std::string_view commandLine, const CommandOutcome& outcome) {
    const std::string command(commandLine);
    // Asked before the status, which can still be 0 for a command that a signal ended.
    if (outcome.signal != 0) {
        return command + " was ended by signal " + std::to_string(outcome.signal);
    }
    const std::string status = std::to_string(outcome.status);
    // Comes before the plain status test, since such an outcome has a failure status too: 127 with
    // "not found" must read as not run, not as ended.
    if (!outcome.notRun.empty()) {
        return command + " could not be run (" + outcome.interpreter + ": " + outcome.notRun +
               ", status " + status + ")";
    }
    if (outcome.status != 0) {
        return command + " ended with status " + status;
    }
    return {};
}

std::string runCompanion(Console& console, ProcessRunner& processes, std::string_view commandLine) {
    if (commandLine.size() > longestCommandLine) {
        fail(err::IllegalFunctionCall, "the companion's command line",
             {"the command line " + std::string(commandLine),
              {},
              " is longer than the " + std::to_string(longestCommandLine) +
                  " characters the command interpreter takes"});
    }
    const std::string line(commandLine);
    CommandOutcome outcome;
    {
        const TerminalHandedOver handedOver(console);
        outcome = processes.runCommandLine(line);
    }
    return companionCause(line, outcome);
}

}  // namespace vqr
