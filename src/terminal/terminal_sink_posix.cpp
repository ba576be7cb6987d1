#include "terminal/terminal_sink_posix.h"

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "common/fd_io.h"
#include "common/system_reason.h"
#include "terminal/adopted_cursor.h"
#include "terminal/terminal_handback.h"
#include "terminal/terminal_signals_posix.h"
#include "terminal/terminal_size_posix.h"

namespace vqr {

namespace {

// How long the terminal may take to say where its cursor is.
constexpr std::chrono::milliseconds cursorReportWait{1000};

}  // namespace

TerminalSink::TerminalSink(int inputFd, int outputFd, TerminalKeys& keys, TerminalOptions options)
    : outputFd_(outputFd),
      keys_(keys),
      options_(options),
      keyboard_(inputFd),
      output_(options.colors, readTerminalSize(outputFd), options.asciiOnly),
      startupRows_(std::max(2, output_.size().rows)) {
    keyboard_.useRaw();
    if (options_.handleSignals) {
        TerminalHandover handover;
        handover.outputFd = outputFd_;
        handover.keyboard = &keyboard_;
        for (const ShownScreen shown :
             {ShownScreen::Main, ShownScreen::Alternate, ShownScreen::Unknown}) {
            const auto slot = static_cast<std::size_t>(shown);
            handover.handBack[slot] = handBackFor(shown);
            // Given back from an unknown screen, the terminal shows the main one.
            handover.resume[slot] =
                resumeSequence(shown == ShownScreen::Alternate && options_.alternateScreen);
        }
        installTerminalSignals(handover);
    }
    output_.takeOverModes();
}

TerminalSink::~TerminalSink() {
    if (!finished_) {
        giveTerminalBack();
    }
}

bool TerminalSink::canShowReportMode() {
    const TerminalSize size = readTerminalSize(outputFd_);
    output_.setSize(size);
    if (reportFits(size)) {
        return true;
    }
    refusedSize_ = size;
    return false;
}

std::string TerminalSink::reportModeRefusal() const {
    return refusedSize_ ? tooSmallReason(*refusedSize_) : "the display cannot show 80 x 50";
}

void TerminalSink::present(const Frame& frame) {
    if (finished_) {
        return;
    }
    if (options_.handleSignals && takeRepaintRequest()) {
        output_.setSize(readTerminalSize(outputFd_));
        output_.repaint(frame);
    } else {
        output_.present(frame);
    }
    // Told before the bytes go out, so that a signal in between leaves the right screen.
    noteShownScreen(shownScreen());
    send(output_.take());
    if (frame.moment == FrameMoment::HandOver) {
        handOver();
    } else if (frame.moment == FrameMoment::End) {
        finish();
    }
}

void TerminalSink::finish() {
    if (!finished_) {
        giveTerminalBack();
    }
}

// The start-up screen as it stands, shown by the last frame, is what the terminal keeps behind
// the alternate one.
void TerminalSink::enterReportMode() {
    if (options_.alternateScreen) {
        output_.enterAlternateScreen();
    } else {
        output_.eraseWholeScreen();
    }
    alternateScreen_ = true;
    screenKnown_ = true;
}

// The start-up screen the terminal kept shows again, or without an alternate screen the one
// screen erased; the next present blanks it, as the console's is.
void TerminalSink::leaveReportMode() {
    if (!alternateScreen_) {
        return;
    }
    if (options_.alternateScreen) {
        output_.leaveAlternateScreen();
    } else {
        output_.eraseWholeScreen();
    }
    alternateScreen_ = false;
    screenKnown_ = true;
}

void TerminalSink::handOver() {
    std::string handBack = options_.colors != ColorDepth::None ? "\x1b[0m" : "";
    handBack += "\x1b[?7h";
    send(handBack);
    keyboard_.useOriginal();
    screenKnown_ = false;
    noteShownScreen(ShownScreen::Unknown);
    noteChildRunning(true);
}

// What the other program left on, such as a hidden cursor, the line-drawing set or insert mode,
// would garble the console's next screen and the shell's afterwards. Which screen it left
// showing stays as it is: its last words may be there.
void TerminalSink::takeBack(ScreenModel& screen) {
    keyboard_.useRaw();
    noteChildRunning(false);
    output_.forgetState();
    output_.takeOverModes();
    send(std::string(modeResets()) + output_.take());
    if (keyboard_.isTerminal()) {
        askCursorPosition(screen);
    }
}

void TerminalSink::askCursorPosition(ScreenModel& screen) {
    send("\x1b[6n");
    const std::optional<CursorReport> report = keys_.awaitCursorReport(cursorReportWait);
    if (!report) {
        return;
    }
    adoptCursor(output_, screen, report->row, report->column);
}

ShownScreen TerminalSink::shownScreen() const {
    if (!screenKnown_) {
        return ShownScreen::Unknown;
    }
    return alternateScreen_ ? ShownScreen::Alternate : ShownScreen::Main;
}

void TerminalSink::giveTerminalBack() {
    send(output_.take() + handBackFor(shownScreen()));
    keyboard_.useOriginal();
    if (options_.handleSignals) {
        removeTerminalSignals();
    }
    finished_ = true;
}

// Without an alternate screen the 80 x 50 mode's screen is the shell's: it is left erased.
std::string TerminalSink::handBackFor(ShownScreen shown) const {
    const bool color = options_.colors != ColorDepth::None;
    if (shown == ShownScreen::Alternate && !options_.alternateScreen) {
        return erasedScreenSequence(color) + handBackSequence(color, ShownScreen::Main);
    }
    return handBackSequence(color, shown);
}

void TerminalSink::send(std::string_view bytes) {
    // The first failure is the one to tell; the terminal is still given back as well as it can.
    if (!writeAll(outputFd_, bytes) && writeError_ == 0) {
        writeError_ = errno != 0 ? errno : EIO;
    }
}

std::string TerminalSink::outputFailure() const {
    if (writeError_ == 0) {
        return {};
    }
    return "the terminal could not be written (" + systemReason(writeError_) + ")";
}

}  // namespace vqr
