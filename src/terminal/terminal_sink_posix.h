#pragma once

#include <optional>
#include <string_view>

#include "console/display_modes.h"
#include "console/screen_sink.h"
#include "screen/color_depth.h"
#include "terminal/keyboard_mode_posix.h"
#include "terminal/terminal_handback.h"
#include "terminal/terminal_keys_posix.h"
#include "terminal/terminal_output.h"
#include "terminal/terminal_size.h"

namespace vqr {

struct TerminalOptions {
    // None when NO_COLOR is set or the terminal shows no colours.
    ColorDepth colors = ColorDepth::Sixteen;
    bool asciiOnly = false;  // the locale's character set is not UTF-8
    // false: the terminal has no alternate screen, and the 80 x 50 mode uses its one screen,
    // erased when the mode starts and when it ends.
    bool alternateScreen = true;
    bool handleSignals = true;  // the process-wide handlers of terminal_signals_posix
};

// The console's screen in a real terminal: escape sequences, buffered and written in one go at
// each present, with the keyboard (`keys`, on `inputFd`) in raw mode while the program runs.
// After another program has used the terminal, `keys` hear where it left the cursor.
class TerminalSink : public ScreenSink, public DisplayModes {
  public:
    TerminalSink(int inputFd, int outputFd, TerminalKeys& keys, TerminalOptions options);
    ~TerminalSink() override;
    TerminalSink(const TerminalSink&) = delete;
    TerminalSink& operator=(const TerminalSink&) = delete;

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
    void handOver();
    void askCursorPosition(ScreenModel& screen);
    void giveTerminalBack();
    std::string handBackFor(ShownScreen shown) const;
    // Writes `bytes` to the terminal, keeping the error of the first write that fails.
    void send(std::string_view bytes);
    ShownScreen shownScreen() const;

    int outputFd_;
    TerminalKeys& keys_;
    TerminalOptions options_;
    KeyboardMode keyboard_;
    TerminalOutput output_;
    int startupRows_;
    // The 80 x 50 mode shows: on the alternate screen, or on the one screen where the terminal
    // has none.
    bool alternateScreen_ = false;
    // False once another program has had the terminal, until the console switches screens.
    bool screenKnown_ = true;
    bool finished_ = false;
    std::optional<TerminalSize> refusedSize_;
    int writeError_ = 0;
};

}  // namespace vqr
