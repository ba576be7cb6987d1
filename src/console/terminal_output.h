#pragma once

#include <string>

#include "console/screen_model.h"
#include "console/terminal_size.h"

namespace vqr {

// The bytes that show the console's changes on a terminal, collected until they are taken.
// It remembers where the terminal's cursor is and which colour it draws in, so that it only
// sends a cursor move or a colour when one is needed. The console is the terminal's top-left
// 80 columns; cells beyond the terminal's edge are not drawn.
class TerminalOutput {
  public:
    // `color` false: no colour codes at all (NO_COLOR).
    TerminalOutput(bool color, TerminalSize size);

    void setSize(TerminalSize size) { size_ = size; }
    TerminalSize size() const { return size_; }

    // Cells `column` .. `column + count - 1` of `row`, through the code page 437 table.
    void cells(const ScreenModel& screen, int row, int column, int count);
    // The whole terminal blank (on black), cursor at 1, 1.
    void erase(const ScreenModel& screen);
    // Rows 1 .. rows-1 of the console up by one, within a scroll region that is reset after.
    void scrollUp(const ScreenModel& screen);
    // Scrolls rows 1 to `lastRow` up by one (the last of them becomes blank).
    void scrollRowsUp(const ScreenModel& screen, int lastRow);
    // Everything again: after a resize, or when the terminal comes back from a suspend.
    void repaint(const ScreenModel& screen);
    // The terminal's cursor to the console's (column 81 shows at 80).
    void placeCursor(const ScreenModel& screen);

    void enterAlternateScreen();
    void leaveAlternateScreen();
    // Autowrap off: the console places every character itself.
    void takeOverModes();
    // Another program drew on the terminal: its cursor and colour are no longer known.
    void forgetState();
    // The terminal said where its cursor is.
    void cursorIsAt(int row, int column);

    // The collected bytes; the buffer is empty afterwards.
    std::string take();
    bool empty() const { return bytes_.empty(); }

  private:
    void moveTo(int row, int column);
    void useColor(int color);
    void drawCell(const ScreenModel& screen, int row, int column);

    bool color_;
    TerminalSize size_;
    std::string bytes_;
    int cursorRow_ = 0;  // 0: not known
    int cursorColumn_ = 0;
    int drawColor_ = -1;  // -1: not known
};

// What gives the terminal back as the program found it: default colours, no scroll region,
// autowrap on, and the shell's screen when the alternate screen is showing.
std::string restoreSequence(bool color, bool alternateScreen);
// What takes the terminal over again after a suspend (before a repaint).
std::string resumeSequence(bool alternateScreen);

}  // namespace vqr
