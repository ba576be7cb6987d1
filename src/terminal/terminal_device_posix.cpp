/*
 * Drives a terminal through its output descriptor and its keyboard's mode. The keyboard is raw
 * from construction until giveBack, except between handOver and takeBack. Questions to the
 * terminal leave through write, while the answers arrive among the keys, so the keys object must
 * outlive this one.
 */
#include "terminal/terminal_device_posix.h"

#include <cerrno>
#include <chrono>

#include "common/fd_io.h"
#include "common/system_reason.h"
#include "terminal/terminal_signals_posix.h"
#include "terminal/terminal_size_posix.h"

namespace vqr {

namespace {

// How long the terminal may take to say where its cursor is.
constexpr std::chrono::milliseconds cursorReportWait{1000};

}  // namespace

PosixTerminal::PosixTerminal(int inputFd, int outputFd, TerminalKeys& keys, bool handleSignals)
    : outputFd_(outputFd), keys_(keys), handleSignals_(handleSignals), keyboard_(inputFd) {
    keyboard_.useRaw();
}

int PosixTerminal::write(std::string_view bytes) {
    // Cleared so that an older error is not returned as this write's.
    errno = 0;
    return writeAll(outputFd_, bytes) ? 0 : errno;
}

std::string PosixTerminal::writeFailure(int error) const {
    return "the terminal could not be written (" + systemReason(error) + ")";
}

TerminalSize PosixTerminal::size() {
    return readTerminalSize(outputFd_);
}

void PosixTerminal::handOver() {
    keyboard_.useOriginal();
    noteChildRunning(true);
}

void PosixTerminal::takeBack() {
    keyboard_.useRaw();
    noteChildRunning(false);
}

std::optional<CursorPlace> PosixTerminal::cursorPlace() {
    // Keys from a file give no answer.
    if (!keyboard_.isTerminal() || write(cursorReportRequest()) != 0) {
        // A request that could not be written ends here too, without waiting a second for its
        // answer.
        return std::nullopt;
    }
    const std::optional<CursorReport> report = keys_.awaitCursorReport(cursorReportWait);
    if (!report) {
        return std::nullopt;
    }
    return CursorPlace{report->row, report->column};
}

bool PosixTerminal::takeRepaintRequest() {
    // The qualified name picks the process-wide function; unqualified, the member would call
    // itself without end.
    return handleSignals_ && vqr::takeRepaintRequest();
}

void PosixTerminal::armEnding(const std::array<std::string, 3>& handBack,
                              const std::array<std::string, 3>& resume) {
    if (handleSignals_) {
        // The handlers are handed a pointer to the member keyboard_, so this object must stay
        // alive until giveBack removes them.
        installTerminalSignals({outputFd_, &keyboard_, handBack, resume});
    }
}

void PosixTerminal::noteShown(ShownScreen shown) {
    noteShownScreen(shown);
}

int PosixTerminal::giveBack(std::string_view handBack) {
    // A terminal that another job has in the meantime is left to it.
    const bool ours = !handleSignals_ || terminalIsOurs(outputFd_);
    // A skipped write counts as success, and a failed one still lets the keyboard and handlers be
    // put back below.
    const int error = ours ? write(handBack) : 0;
    if (ours) {
        keyboard_.useOriginal();
    }
    if (handleSignals_) {
        removeTerminalSignals();
    }
    return error;
}

}  // namespace vqr
