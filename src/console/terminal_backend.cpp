#include "console/terminal_backend.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "console/fd_io.h"
#include "console/terminal_signals.h"

namespace vqr {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long the rest of an escape sequence may take before a lone ESC counts as the ESC key.
constexpr milliseconds escapeWait{50};
// How long the terminal may take to say where its cursor is.
constexpr milliseconds cursorReportWait{1000};

// Raw keys, but Ctrl-C and Ctrl-Z still raise their signals.
termios rawSettings(termios settings) {
    settings.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    settings.c_lflag |= ISIG;
    settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    settings.c_cflag |= CS8;
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    return settings;
}

int remainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(left, 0));
}

}  // namespace

TerminalBackend::TerminalBackend(int inputFd, int outputFd, TerminalOptions options)
    : inputFd_(inputFd),
      outputFd_(outputFd),
      options_(options),
      inputIsTerminal_(::isatty(inputFd) == 1),
      output_(options.color, readTerminalSize(outputFd)),
      startupRows_(std::max(2, output_.size().rows)) {
    if (inputIsTerminal_ && ::tcgetattr(inputFd_, &original_) == 0) {
        raw_ = rawSettings(original_);
        // TCSANOW keeps the keys typed ahead.
        ::tcsetattr(inputFd_, TCSANOW, &raw_);
    } else {
        inputIsTerminal_ = false;
    }
    if (options_.handleSignals) {
        TerminalHandover handover;
        handover.outputFd = outputFd_;
        handover.settingsFd = inputIsTerminal_ ? inputFd_ : -1;
        handover.original = original_;
        handover.raw = raw_;
        handover.restoreMain = restoreSequence(options_.color, false);
        handover.restoreAlternate = restoreSequence(options_.color, true);
        handover.resumeMain = resumeSequence(false);
        handover.resumeAlternate = resumeSequence(true);
        installTerminalSignals(handover);
    }
    output_.takeOverModes();
}

TerminalBackend::~TerminalBackend() {
    if (!finished_) {
        giveTerminalBack();
    }
}

bool TerminalBackend::canShowReportMode() {
    const TerminalSize size = readTerminalSize(outputFd_);
    output_.setSize(size);
    if (reportFits(size)) {
        return true;
    }
    refusedSize_ = size;
    return false;
}

void TerminalBackend::modeChanged(const ScreenModel&, bool toStartupMode) {
    if (toStartupMode) {
        if (alternateScreen_) {
            output_.leaveAlternateScreen();
            alternateScreen_ = false;
        }
        return;
    }
    output_.enterAlternateScreen();
    alternateScreen_ = true;
}

void TerminalBackend::flush(const ScreenModel& screen) {
    if (options_.handleSignals && takeRepaintRequest()) {
        output_.setSize(readTerminalSize(outputFd_));
        output_.repaint(screen);
    } else {
        output_.present(screen);
    }
    // Told before the bytes go out, so that a signal in between leaves the right screen.
    noteAlternateScreen(alternateScreen_);
    writeAll(outputFd_, output_.take());
}

void TerminalBackend::readInput() {
    std::array<char, 256> bytes{};
    const ssize_t got = ::read(inputFd_, bytes.data(), bytes.size());
    if (got > 0) {
        decoder_.feed(std::string_view(bytes.data(), static_cast<std::size_t>(got)));
        heldSince_ = Clock::now();
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        // End of a file, or a terminal that hung up: no key can come any more.
        exhausted_ = true;
        decoder_.resolvePartial();
    }
}

void TerminalBackend::resolveHeldBytesAfterSilence() {
    if (decoder_.holdsPartial() && Clock::now() - heldSince_ >= escapeWait) {
        decoder_.resolvePartial();
    }
}

Key TerminalBackend::pollKey(const ScreenModel& screen) {
    flush(screen);
    if (!exhausted_ && waitReadable(inputFd_, 0)) {
        readInput();
    }
    resolveHeldBytesAfterSilence();
    return decoder_.nextKey().value_or(Key{});
}

Key TerminalBackend::waitKey(const ScreenModel& screen) {
    flush(screen);
    for (;;) {
        if (auto key = decoder_.nextKey()) {
            return *key;
        }
        if (exhausted_) {
            return {};
        }
        const int timeout = decoder_.holdsPartial() ? remainingMs(heldSince_ + escapeWait) : -1;
        std::array<pollfd, 2> watched{{{inputFd_, POLLIN, 0}, {signalWakeFd(), POLLIN, 0}}};
        const int ready = ::poll(watched.data(), watched[1].fd >= 0 ? 2 : 1, timeout);
        if (ready < 0) {
            if (errno != EINTR) {
                exhausted_ = true;
            }
        } else if (ready == 0) {
            decoder_.resolvePartial();
        } else {
            if (watched[1].revents != 0) {
                flush(screen);
            }
            if (watched[0].revents != 0) {
                readInput();
            }
        }
    }
}

void TerminalBackend::beforeChildProcess(const ScreenModel& screen) {
    flush(screen);
    std::string handBack = options_.color ? "\x1b[0m" : "";
    handBack += "\x1b[?7h";
    writeAll(outputFd_, handBack);
    if (inputIsTerminal_) {
        ::tcsetattr(inputFd_, TCSANOW, &original_);
    }
    noteChildRunning(true);
}

void TerminalBackend::afterChildProcess(ScreenModel& screen) {
    if (inputIsTerminal_) {
        ::tcsetattr(inputFd_, TCSANOW, &raw_);
    }
    noteChildRunning(false);
    output_.forgetState();
    output_.takeOverModes();
    writeAll(outputFd_, output_.take());
    if (inputIsTerminal_) {
        askCursorPosition(screen);
    }
}

void TerminalBackend::askCursorPosition(ScreenModel& screen) {
    decoder_.expectCursorReport(true);
    writeAll(outputFd_, "\x1b[6n");
    const auto deadline = Clock::now() + cursorReportWait;
    std::optional<CursorReport> report;
    // Keys typed meanwhile stay queued for the next key wait.
    while (!(report = decoder_.takeCursorReport()) && !exhausted_ &&
           waitReadable(inputFd_, remainingMs(deadline))) {
        readInput();
    }
    decoder_.expectCursorReport(false);
    if (!report) {
        return;
    }
    int row = std::clamp(report->row, 1, screen.rows());
    screen.cursorColumn = std::clamp(report->column, 1, ScreenModel::columns);
    output_.cursorIsAt(report->row, report->column);
    if (row == screen.rows() && row >= 2) {
        // The console reaches its last row only by placing the cursor, and its line ends never
        // scroll it, so the next lines would appear above the one written there. Moving
        // everything up one row first keeps them below what the companion wrote.
        output_.scrollRowsUp(screen, row);
        --row;
    }
    screen.cursorRow = row;
}

void TerminalBackend::giveTerminalBack() {
    writeAll(outputFd_, output_.take() + restoreSequence(options_.color, alternateScreen_));
    if (inputIsTerminal_) {
        ::tcsetattr(inputFd_, TCSANOW, &original_);
    }
    if (options_.handleSignals) {
        removeTerminalSignals();
    }
    finished_ = true;
}

void TerminalBackend::finish(const ScreenModel& screen) {
    if (finished_) {
        return;
    }
    flush(screen);
    giveTerminalBack();
}

}  // namespace vqr
