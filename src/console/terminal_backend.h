#pragma once

#include <termios.h>

#include <chrono>
#include <optional>

#include "console/console_backend.h"
#include "console/key_decoder.h"
#include "console/terminal_output.h"
#include "console/terminal_size.h"

namespace vqr {

struct TerminalOptions {
    bool color = true;          // false when NO_COLOR is set
    bool handleSignals = true;  // the process-wide handlers of terminal_signals
};

// The console in a real terminal: output as escape sequences, buffered and written in one go
// whenever the program waits for a key, hands the terminal to another program or ends; keys
// from `inputFd` (in raw mode when it is a terminal) through the key decoder.
class TerminalBackend : public ConsoleBackend {
  public:
    TerminalBackend(int inputFd, int outputFd, TerminalOptions options);
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    int startupRows() override { return startupRows_; }
    bool canShowReportMode() override;
    // What was drawn since the last key wait is shown before it is lost, as in plain text.
    void aboutToBlank(const ScreenModel& screen) override { output_.present(screen); }
    // The screen is presented whole when it is shown; changes need no notice.
    void cleared(const ScreenModel&) override {}
    void modeChanged(const ScreenModel& screen, bool toStartupMode) override;
    void cellsWritten(const ScreenModel&, int, int, int) override {}
    void scrolled(const ScreenModel&) override {}
    Key pollKey(const ScreenModel& screen) override;
    Key waitKey(const ScreenModel& screen) override;
    bool inputExhausted() override { return exhausted_ && decoder_.empty(); }
    void beforeChildProcess(const ScreenModel& screen) override;
    void afterChildProcess(ScreenModel& screen) override;
    void finish(const ScreenModel& screen) override;

    // The terminal's size when the 80 x 50 mode was refused for lack of room.
    std::optional<TerminalSize> refusedSize() const { return refusedSize_; }
    std::string closingNote() const override {
        return refusedSize_ ? tooSmallNote(*refusedSize_) : std::string();
    }

    void flush(const ScreenModel& screen) override;

  private:
    void readInput();
    void resolveHeldBytesAfterSilence();
    void askCursorPosition(ScreenModel& screen);
    void giveTerminalBack();

    int inputFd_;
    int outputFd_;
    TerminalOptions options_;
    bool inputIsTerminal_;
    termios original_{};
    termios raw_{};
    TerminalOutput output_;
    int startupRows_;
    bool alternateScreen_ = false;
    bool finished_ = false;
    bool exhausted_ = false;
    KeyDecoder decoder_;
    std::chrono::steady_clock::time_point heldSince_;
    std::optional<TerminalSize> refusedSize_;
};

}  // namespace vqr
