#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/screen_model.h"
#include "console/terminal_size.h"

namespace vqr {

// The bytes that show the console's screen on a terminal, collected until they are taken.
// Each present sends what changed in the model since the last one: an erase when the model was
// blanked, its scrolls as scrolls of the terminal, then each cell stamped since that differs
// from what the terminal is known to show, row by row. It remembers where the terminal's cursor
// is and which colour it draws in, so that it only sends a cursor move or a colour when one is
// needed. The console is the terminal's top-left 80 columns; cells beyond the terminal's edge
// are not drawn.
class TerminalOutput {
  public:
    // `color` false: no colour codes at all (NO_COLOR).
    TerminalOutput(bool color, TerminalSize size);

    void setSize(TerminalSize size) { size_ = size; }
    TerminalSize size() const { return size_; }

    // Sends what the terminal must change to show `screen`, then puts the terminal's cursor at
    // the console's (column 81 shows at 80).
    void present(const ScreenModel& screen);
    // Everything again: after a resize, or when the terminal comes back from a suspend.
    void repaint(const ScreenModel& screen);
    // Scrolls rows 1 to `lastRow` up by one (the last of them becomes blank).
    void scrollRowsUp(const ScreenModel& screen, int lastRow);

    void enterAlternateScreen();
    void leaveAlternateScreen();
    // Autowrap off: the console places every character itself.
    void takeOverModes();
    // Another program drew on the terminal: its cursor, colour and cells are no longer known;
    // afterwards only the cells the console changes are sent, unless the screen is blanked.
    void forgetState();
    // The terminal said where its cursor is.
    void cursorIsAt(int row, int column);

    // The collected bytes; the buffer is empty afterwards.
    std::string take();

  private:
    // Marks the cells stamped after `stamp`, within the terminal's edges.
    void markChangedSince(const ScreenModel& screen, std::uint64_t stamp);
    // Sends the marked cells that differ from what the terminal shows.
    void sendChanges(const ScreenModel& screen);
    // The whole terminal blank (on black), cursor at 1, 1.
    void erase(const ScreenModel& screen);
    // What the model looked like when it was last sent.
    void remember(const ScreenModel& screen);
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
    // The model's blankings, scrolls and last stamp at the last present (a new output has seen
    // none, so its first present erases).
    std::uint64_t sentResets_ = 0;
    std::uint64_t sentScrolls_ = 0;
    std::uint64_t sentStamp_ = 0;
};

// What gives the terminal back as the program found it: default colours, no scroll region,
// autowrap on, and the shell's screen when the alternate screen is showing.
std::string restoreSequence(bool color, bool alternateScreen);
// What takes the terminal over again after a suspend (before a repaint).
std::string resumeSequence(bool alternateScreen);

}  // namespace vqr
