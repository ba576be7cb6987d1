#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "console/display_modes.h"
#include "console/screen_sink.h"
#include "screen/color_depth.h"
#include "terminal/console_cells.h"
#include "terminal/console_cells_win32.h"
#include "terminal/console_keys_win32.h"
#include "terminal/console_startup_win32.h"
#include "terminal/terminal_handback.h"
#include "terminal/terminal_output.h"
#include "terminal/terminal_size.h"

namespace vqr {

struct ConsoleOptions {
    ColorDepth colors = ColorDepth::Sixteen;  // None when NO_COLOR is set
    bool handleEndings = true;                // the process-wide control handler of console_ending
};

// The console's screen in a Windows console: the terminal's escape sequences, in UTF-8, which
// the console understands with virtual-terminal processing on, buffered and written in one go at
// each present; cell by cell through the console's own interface where it does not understand
// them (before Windows 10), the start-up screen saved and shown again instead of the alternate
// screen. Where the window is smaller than 80 x 50 and the console lets its buffer and
// window be resized, the 80 x 50 mode resizes them and gives the start-up size back when it ends.
// `keys` (null where the keys do not come from the console) tell of resizes.
class ConsoleSink : public ScreenSink, public DisplayModes {
  public:
    ConsoleSink(HANDLE input, HANDLE output, ConsoleKeys* keys, ConsoleOptions options);
    ~ConsoleSink() override;
    ConsoleSink(const ConsoleSink&) = delete;
    ConsoleSink& operator=(const ConsoleSink&) = delete;

    // At the frame of a hand-over, the console goes to the other program; at the end's, back
    // as it was found.
    void present(const Frame& frame) override;
    std::string outputFailure() const override;

    int startupRows() override { return startupRows_; }
    bool canShowReportMode() override;
    std::string reportModeRefusal() const override;
    void enterReportMode() override;
    void leaveReportMode() override;
    void takeBack(ScreenModel& screen) override;

    // Gives the console back as it was found, as the frame of the end does.
    void finish();

  private:
    // The console's window, what the program draws in.
    TerminalSize windowSize() const;
    // Tries to make the window 80 x 50, growing the buffer where needed; gives the start-up
    // size back where the console does not let it.
    bool resizeForReport();
    void giveSizeBack();
    // The console's modes and code page for the program's screen and keys.
    void takeConsoleOver();
    void giveConsoleBackNow();
    std::string handBackFor(ShownScreen shown) const;
    ShownScreen shownScreen() const;
    // Writes `bytes` to the console, keeping the error of the first write that fails.
    void send(std::string_view bytes);
    // The screen cell by cell, where the console has no escape sequences.
    void presentCells(const Frame& frame);
    void handOver();
    void adoptCellCursor(ScreenModel& screen);
    WORD blankAttributes() const;
    // The start-up window to write back at the end, drawn cell by cell in the 80 x 50 mode.
    const SavedWindow* startupWindowToShow() const;
    // Tells the ending handler what it would have to give back; the writes are locked.
    void noteState();
    void keepWriteError();

    HANDLE output_;
    ConsoleKeys* keys_;
    ConsoleOptions options_;
    ConsoleStartup startup_;
    // False where the console refuses escape sequences: the screen is then drawn cell by cell.
    bool escapes_ = false;
    TerminalOutput terminal_;
    CellPainter cells_;
    // What the window showed when the 80 x 50 mode began, drawn cell by cell.
    SavedWindow startupWindow_;
    int startupRows_;
    bool reportMode_ = false;
    // The 80 x 50 mode resized the console, which had `sizeBefore_`.
    bool resized_ = false;
    ConsoleSize sizeBefore_;
    bool screenKnown_ = true;
    bool finished_ = false;
    std::optional<TerminalSize> refusedSize_;
    DWORD writeError_ = 0;
};

}  // namespace vqr
