#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/write_error.h"
#include "console/display_modes.h"
#include "console/screen_sink.h"
#include "screen/color_depth.h"
#include "terminal/mode_sequences.h"
#include "terminal/terminal_device.h"
#include "terminal/terminal_output.h"
#include "terminal/terminal_size.h"

namespace vqr {

struct SessionOptions {
    // None when NO_COLOR is set or the terminal shows no colours.
    ColorDepth colors = ColorDepth::Sixteen;
    bool asciiOnly = false;  // the locale's character set is not UTF-8
    // false: the terminal has no alternate screen, and the 80 x 50 mode uses its one screen,
    // erased when the mode starts and when it ends.
    bool alternateScreen = true;
};

// The console's screen on a terminal, whatever the platform: takes the terminal over for the
// run and gives it back as it was found, hands it to another program and takes it back, shows
// each frame in escape sequences (buffered and written in one go) or through the device's own
// cell drawing, repaints after a resize or a resume, switches to the 80 x 50 mode and back, and
// keeps the first write error.
class TerminalSession : public ScreenSink, public DisplayModes {
  public:
    TerminalSession(std::unique_ptr<TerminalDevice> device, SessionOptions options);
    ~TerminalSession() override;
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // At the frame of a hand-over, the terminal goes to the other program; at the end's, back
    // to the shell as it was found.
    void present(const Frame& frame) override;
    std::string outputFailure() const override;

    int startupRows() override { return startupRows_; }
    bool canShowReportMode() override;
    std::string reportModeRefusal() const override;
    void enterReportMode() override;
    void leaveReportMode() override;
    void takeBack(ScreenModel& screen) override;

    // Gives the terminal back as it was found, as the frame of the end does.
    void finish();
    // The terminal's size when the 80 x 50 mode was refused for lack of room.
    std::optional<TerminalSize> refusedSize() const { return refusedSize_; }

  private:
    // The console's new screen for a switch of the text mode.
    void switchScreens();
    void handOver();
    // Writes `bytes` to the terminal, keeping the error of the first write that fails.
    void send(std::string_view bytes);
    void keep(int error);
    ShownScreen shownScreen() const;
    std::string handBackFor(ShownScreen shown) const;

    std::unique_ptr<TerminalDevice> device_;
    SessionOptions options_;
    CellConsole* cells_;  // null where escape sequences draw
    SequenceSet sequences_;
    TerminalOutput output_;
    int startupRows_;
    // The 80 x 50 mode shows: on the alternate screen, or on the one screen where the terminal
    // has none.
    bool reportMode_ = false;
    // False once another program has had the terminal, until the console switches screens.
    bool screenKnown_ = true;
    bool resized_ = false;  // the device made room for the 80 x 50 mode
    bool finished_ = false;
    std::optional<TerminalSize> refusedSize_;
    FirstWriteError writeError_;
};

}  // namespace vqr
