#include "terminal/terminal_session.h"

#include <algorithm>

#include "terminal/adopted_cursor.h"

namespace vqr {

TerminalSession::TerminalSession(std::unique_ptr<TerminalDevice> device, SessionOptions options)
    : device_(std::move(device)),
      options_(options),
      cells_(device_->cellConsole()),
      sequences_(device_->sequences()),
      output_(options.colors, device_->size(), options.asciiOnly, sequences_),
      startupRows_(std::max(2, output_.size().rows)) {
    std::array<std::string, 3> handBack;
    std::array<std::string, 3> resume;
    for (const ShownScreen shown :
         {ShownScreen::Main, ShownScreen::Alternate, ShownScreen::Unknown}) {
        const auto slot = static_cast<std::size_t>(shown);
        handBack[slot] = handBackFor(shown);
        // Given back from an unknown screen, the terminal shows the main one.
        resume[slot] =
            resumeSequence(shown == ShownScreen::Alternate && options_.alternateScreen, sequences_);
    }
    device_->armEnding(handBack, resume);
    if (cells_ == nullptr) {
        // The whole run takes place on the alternate screen, so that the shell's screen comes
        // back as it was, whatever the run showed.
        if (options_.alternateScreen) {
            output_.enterAlternateScreen();
        }
        output_.takeOverModes();
    }
}

TerminalSession::~TerminalSession() {
    finish();
}

void TerminalSession::present(const Frame& frame) {
    if (finished_) {
        return;
    }
    if (cells_ != nullptr) {
        keep(cells_->present(frame));
    } else if (frame.moment == FrameMoment::End && options_.alternateScreen) {
        // The alternate screen is about to be left: what the run showed last stays until then.
    } else {
        if (device_->takeRepaintRequest()) {
            output_.setSize(device_->size());
            output_.repaint(frame);
        } else {
            output_.present(frame);
        }
        send(output_.take());
    }
    if (frame.moment == FrameMoment::HandOver) {
        handOver();
    } else if (frame.moment == FrameMoment::End) {
        finish();
    }
}

bool TerminalSession::canShowReportMode() {
    TerminalSize size = device_->size();
    if (!reportFits(size) && device_->makeRoomForReport()) {
        size = device_->size();
    }
    output_.setSize(size);
    if (reportFits(size)) {
        return true;
    }
    refusedSize_ = size;
    return false;
}

std::string TerminalSession::reportModeRefusal() const {
    return refusedSize_ ? tooSmallReason(*refusedSize_) : "the display cannot show 80 x 50";
}

// The start-up screen as it stands was shown by the last frame. A console drawn cell by cell
// keeps it, to show again; a terminal's screen is erased for the report (on the alternate screen,
// which another program may have left; or on a terminal's one screen).
void TerminalSession::enterReportMode() {
    switchScreens();
    reportMode_ = true;
    if (cells_ != nullptr) {
        device_->noteShown(shownScreen());
        keep(cells_->enterReportScreen());
    }
}

// The kept start-up screen shows again, a terminal's erased as the console's is, and then the
// start-up size.
void TerminalSession::leaveReportMode() {
    if (!reportMode_) {
        return;
    }
    reportMode_ = false;
    if (cells_ != nullptr) {
        screenKnown_ = true;
        device_->noteShown(shownScreen());
        cells_->leaveReportScreen();
    } else {
        switchScreens();
        send(output_.take());
    }
    if (device_->giveSizeBack()) {
        output_.setSize(device_->size());
    }
}

void TerminalSession::switchScreens() {
    if (cells_ == nullptr) {
        if (!options_.alternateScreen) {
            output_.eraseWholeScreen();
        } else if (screenKnown_) {
            output_.startOver();
        } else {
            output_.enterAlternateScreen();
        }
    }
    screenKnown_ = true;
}

void TerminalSession::handOver() {
    if (cells_ == nullptr) {
        send(handOverSequence(options_.colors != ColorDepth::None, sequences_));
    }
    device_->handOver();
    screenKnown_ = false;
    device_->noteShown(ShownScreen::Unknown);
}

void TerminalSession::takeBack(ScreenModel& screen) {
    device_->takeBack();
    if (cells_ != nullptr) {
        cells_->adoptCursor(screen);
        return;
    }
    output_.forgetState();
    // The other program may have resized the window.
    output_.setSize(device_->size());
    send(takeBackSequence(sequences_));
    if (const std::optional<CursorPlace> place = device_->cursorPlace()) {
        adoptCursor(output_, screen, place->row, place->column);
    }
}

ShownScreen TerminalSession::shownScreen() const {
    if (!screenKnown_) {
        return ShownScreen::Unknown;
    }
    const bool alternate = reportMode_ || (cells_ == nullptr && options_.alternateScreen);
    return alternate ? ShownScreen::Alternate : ShownScreen::Main;
}

// Without an alternate screen the 80 x 50 mode's screen is the shell's: it is left erased. A
// console that draws its cells itself is given back by the device alone.
std::string TerminalSession::handBackFor(ShownScreen shown) const {
    if (cells_ != nullptr) {
        return {};
    }
    const bool color = options_.colors != ColorDepth::None;
    if (shown == ShownScreen::Alternate && !options_.alternateScreen) {
        return erasedScreenSequence(color) + handBackSequence(color, ShownScreen::Main, sequences_);
    }
    return handBackSequence(color, shown, sequences_);
}

void TerminalSession::finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    keep(device_->giveBack(output_.take() + handBackFor(shownScreen())));
}

void TerminalSession::send(std::string_view bytes) {
    // Told before the bytes go out, so that an ending in between leaves the right screen.
    device_->noteShown(shownScreen());
    // The first failure is the one to tell; the terminal is still given back as well as it can.
    keep(device_->write(bytes));
}

void TerminalSession::keep(int error) {
    if (error != 0) {
        writeError_.keep(error);
    }
}

std::string TerminalSession::outputFailure() const {
    return writeError_.code() != 0 ? device_->writeFailure(writeError_.code()) : std::string();
}

}  // namespace vqr
