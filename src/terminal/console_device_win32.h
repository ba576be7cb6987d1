#pragma once

#include <windows.h>

#include "terminal/console_cells.h"
#include "terminal/console_cells_win32.h"
#include "terminal/console_keys_win32.h"
#include "terminal/console_startup_win32.h"
#include "terminal/terminal_device.h"

namespace vqr {

// A Windows console under a terminal session. It takes the terminal's escape sequences, in
// UTF-8, with virtual-terminal processing on; where it does not understand them (before Windows
// 10, or Wine's, which stores them) it draws the cells itself through its own interface, and
// instead of the alternate screen it saves the window as the shell left it before anything is
// drawn, to show it again at the end, and the start-up screen around the 80 x 50 mode. Where the
// window is smaller than 80 x 50 and the console lets its buffer and window be resized, it makes
// room for the 80 x 50 mode and gives the start-up size back when it ends. `keys` (null where
// the keys do not come from the console) tell of resizes; with `handleEndings`, the process-wide
// control handler of console_ending gives the console back when a control event ends the
// program.
class WindowsConsole : public TerminalDevice, private CellConsole {
  public:
    // `colors` false (NO_COLOR): the cells drawn in the console's own colours.
    WindowsConsole(HANDLE input, HANDLE output, ConsoleKeys* keys, bool colors,
                   bool handleEndings = true);
    WindowsConsole(const WindowsConsole&) = delete;
    WindowsConsole& operator=(const WindowsConsole&) = delete;

    int write(std::string_view bytes) override;
    std::string writeFailure(int error) const override;
    TerminalSize size() override;
    bool makeRoomForReport() override;
    bool giveSizeBack() override;
    void handOver() override;
    void takeBack() override;
    std::optional<CursorPlace> cursorPlace() override;
    bool takeRepaintRequest() override;
    void armEnding(const std::array<std::string, 3>& handBack,
                   const std::array<std::string, 3>& resume) override;
    void noteShown(ShownScreen shown) override;
    int giveBack(std::string_view handBack) override;
    SequenceSet sequences() const override { return SequenceSet::WindowsConsole; }
    CellConsole* cellConsole() override { return escapes_ ? nullptr : this; }

  private:
    int present(const Frame& frame) override;
    int enterReportScreen() override;
    void leaveReportScreen() override;
    void adoptCursor(ScreenModel& screen) override;

    // The console's modes and code page for the program's screen and keys.
    void takeConsoleOver();
    WORD blankAttributes() const;
    // Tells the ending handler what it would have to give back; the writes are locked.
    void noteState();

    HANDLE output_;
    ConsoleKeys* keys_;
    bool colors_;
    bool handleEndings_;
    ConsoleStartup startup_;
    // False where the console refuses escape sequences: the screen is then drawn cell by cell.
    bool escapes_ = false;
    CellPainter cells_;
    ShownScreen shown_ = ShownScreen::Main;
    // Drawn cell by cell: what the window showed as the program started, given back at the end,
    // and what it showed when the 80 x 50 mode began, shown again when it ends.
    SavedWindow shellWindow_;
    SavedWindow beforeReport_;
    // The 80 x 50 mode resized the console, which had `sizeBefore_`.
    bool resized_ = false;
    ConsoleSize sizeBefore_;
};

}  // namespace vqr
