#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "screen/frame.h"
#include "screen/screen_model.h"
#include "terminal/cursor_move.h"
#include "terminal/mode_sequences.h"
#include "terminal/terminal_size.h"

namespace vqr {

// A console that draws the screen's cells itself, through an interface of its own, where it
// takes no escape sequences (a Windows console before Windows 10). Each call gives the system's
// error code of a write that failed, or 0.
class CellConsole {
  public:
    virtual ~CellConsole() = default;

    // Shows the frame's screen: only the cells drawn since the last frame, and those of which
    // nothing is known.
    virtual int present(const Frame& frame) = 0;
    // The report mode begins: what the window shows is kept, to show again, and it is blanked.
    virtual int enterReportScreen() = 0;
    // The window kept shows again.
    virtual void leaveReportScreen() = 0;
    // Puts the screen's cursor where another program left the console's, scrolling the rows up
    // where it left it on the last row (placeAdoptedCursor).
    virtual void adoptCursor(ScreenModel& screen) = 0;
};

// What a terminal session stands on: the terminal or console of one platform. It writes bytes,
// switches the keyboard's mode, says its size and where its cursor is, tells of resizes and
// resumes, and gives the terminal back by itself when the program ends by a signal or a control
// event.
class TerminalDevice {
  public:
    virtual ~TerminalDevice() = default;

    // Writes all of `bytes`: 0, or the system's error code when they were refused.
    virtual int write(std::string_view bytes) = 0;
    // A failed write's error in plain words, for the cause line.
    virtual std::string writeFailure(int error) const = 0;
    // The size of the window the program draws in.
    virtual TerminalSize size() = 0;
    // Makes the window 80 x 50 where it is smaller and the console lets it be resized; false
    // where it cannot (a terminal's window is its user's to size).
    virtual bool makeRoomForReport() = 0;
    // The size the window had before makeRoomForReport, again; true when that changed it.
    virtual bool giveSizeBack() = 0;

    // The keyboard and the console's modes for another program, and back for this one.
    virtual void handOver() = 0;
    virtual void takeBack() = 0;
    // Where the cursor is, as another program left it; none when that cannot be known.
    virtual std::optional<CursorPlace> cursorPlace() = 0;
    // True once after each run of resizes and resumes since the last call.
    virtual bool takeRepaintRequest() = 0;

    // The sequences by the screen shown (ShownScreen) that give the terminal back when the
    // program ends by a signal or a control event, and that take it again when a suspended
    // program continues; written then by the device on its own.
    virtual void armEnding(const std::array<std::string, 3>& handBack,
                           const std::array<std::string, 3>& resume) = 0;
    // Which screen the terminal shows, for the ending.
    virtual void noteShown(ShownScreen shown) = 0;
    // Gives the terminal back at the end: `handBack` written, the keyboard and modes as found,
    // the ending disarmed. Gives the error code of the write, or 0.
    virtual int giveBack(std::string_view handBack) = 0;

    // The escape sequences it takes.
    virtual SequenceSet sequences() const = 0;
    // The console's own cell drawing where it takes no escape sequences; null where it does.
    virtual CellConsole* cellConsole() = 0;
};

}  // namespace vqr
