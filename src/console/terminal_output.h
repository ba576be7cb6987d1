#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/screen_model.h"
#include "console/terminal_size.h"

namespace vqr {

// The bytes that show the console's changes on a terminal, collected until they are taken.
// Cells drawn are only marked; when the output is presented (placeCursor), each marked cell that
// differs from what the terminal is known to show is sent, row by row, so a page that is blanked
// and drawn again between two key waits costs only its changes. Clears and scrolls go out as
// they happen, moving what the terminal shows with them. It remembers where the terminal's
// cursor is and which colour it draws in, so that it only sends a cursor move or a colour when
// one is needed. The console is the terminal's top-left 80 columns; cells beyond the terminal's
// edge are not drawn.
class TerminalOutput {
  public:
    // `color` false: no colour codes at all (NO_COLOR).
    TerminalOutput(bool color, TerminalSize size);

    void setSize(TerminalSize size) { size_ = size; }
    TerminalSize size() const { return size_; }

    // Cells `column` .. `column + count - 1` of `row` changed; sent, through the code page 437
    // table, when the output is presented.
    void cells(const ScreenModel& screen, int row, int column, int count);
    // The whole terminal blank (on black), cursor at 1, 1.
    void erase(const ScreenModel& screen);
    // Rows 1 .. rows-1 of the console up by one, within a scroll region that is reset after.
    void scrollUp(const ScreenModel& screen);
    // Scrolls rows 1 to `lastRow` up by one (the last of them becomes blank).
    void scrollRowsUp(const ScreenModel& screen, int lastRow);
    // Everything again: after a resize, or when the terminal comes back from a suspend.
    void repaint(const ScreenModel& screen);
    // Sends the cells changed since the last time that differ from what the terminal shows.
    void sendChanges(const ScreenModel& screen);
    // Sends the changed cells, then puts the terminal's cursor at the console's (column 81 shows
    // at 80).
    void placeCursor(const ScreenModel& screen);

    void enterAlternateScreen();
    void leaveAlternateScreen();
    // Autowrap off: the console places every character itself.
    void takeOverModes();
    // Another program drew on the terminal: its cursor, colour and cells are no longer known.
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
    // True when every cell from `column` to the row's end is blank in the model and is either
    // marked or known to be blank on the terminal, so that one erase can stand for them.
    bool blankToTheEnd(const ScreenModel& screen, int row, int column) const;
    // Sizes the record of the terminal's cells to the console's rows (nothing known after a
    // change of mode).
    void track(const ScreenModel& screen);
    std::size_t slot(int row, int column) const;
    void knowBlank();
    // What the terminal shows of rows 2 .. lastRow moves up one row; lastRow becomes blank.
    void shiftUp(int lastRow);

    bool color_;
    TerminalSize size_;
    std::string bytes_;
    int cursorRow_ = 0;  // 0: not known
    int cursorColumn_ = 0;
    int drawColor_ = -1;  // -1: not known

    int trackedRows_ = 0;
    std::vector<Cell> shown_;               // what the terminal shows, by console cell
    std::vector<std::uint8_t> shownKnown_;  // 0 where another program may have drawn
    std::vector<std::uint8_t> marked_;      // changed since the output was last presented
    bool anyMarked_ = false;
};

// What gives the terminal back as the program found it: default colours, no scroll region,
// autowrap on, and the shell's screen when the alternate screen is showing.
std::string restoreSequence(bool color, bool alternateScreen);
// What takes the terminal over again after a suspend (before a repaint).
std::string resumeSequence(bool alternateScreen);

}  // namespace vqr
