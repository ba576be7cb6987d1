#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/frame.h"
#include "screen/screen_model.h"
#include "terminal/front_buffer.h"
#include "terminal/mode_sequences.h"
#include "terminal/screen_painter.h"
#include "terminal/terminal_size.h"

namespace vqr {

// The bytes that show the console's screen on a terminal, collected until they are taken. It
// keeps a front buffer of what the terminal shows and, when the screen is presented, sends only
// what differs: the short colour codes on a black background set once, the shortest cursor
// moves, erases for the blank rest of a row or of the screen, the whole screen erased first or
// scrolled first where that costs fewer bytes. A blanking of the screen in the frame is sent as
// an erase of the terminal's screen (unless that is known to be blank), its scrolls as scrolls
// where that costs fewer bytes. The console
// is the terminal's top-left 80 columns; cells beyond the terminal's edge are not drawn;
// autowrap is off.
class TerminalOutput {
  public:
    // `colors` None: no colour codes at all (NO_COLOR, or a terminal without colours).
    // `asciiOnly`: the glyphs in ASCII, for a terminal whose character set is not UTF-8.
    // `sequences`: those the terminal takes.
    TerminalOutput(ColorDepth colors, TerminalSize size, bool asciiOnly = false,
                   SequenceSet sequences = SequenceSet::Xterm);

    void setSize(TerminalSize size);
    TerminalSize size() const { return size_; }

    // Sends what the terminal must change to show the frame's screen, then puts the terminal's
    // cursor at the console's (column 81 shows at 80).
    void present(const Frame& frame);
    // Sends everything again, over a screen erased first: after a resize, or when the terminal
    // comes back from a suspend.
    void repaint(const Frame& frame);
    // Scrolls the terminal's rows 1 to `lastRow` up by one now (the last of them becomes blank),
    // what the front buffer knows with them; `screen` is not scrolled.
    void scrollRowsUp(const ScreenModel& screen, int lastRow);

    // The alternate screen is new: it is erased and painted at the next present.
    void enterAlternateScreen();
    // The screen shown is the console's new one, as after a switch of the text mode: it is
    // erased and painted at the next present.
    void startOver();
    // For a terminal without an alternate screen: its one screen erased now, in place of
    // switching screens; the next present paints the whole screen.
    void eraseWholeScreen();
    // Autowrap off: the console places every character itself.
    void takeOverModes();
    // Another program drew on the terminal: its cursor, colours and cells are no longer known.
    // The next presents send only the cells the console draws from now on, unless the screen is
    // blanked, which erases and paints the whole screen.
    void forgetState();
    // The terminal said where its cursor is.
    void cursorIsAt(int row, int column);

    // The collected bytes; the buffer is empty afterwards.
    std::string take();

  private:
    // What the terminal shows when nothing of it is known: a screen to erase at the next
    // present, or another program's output.
    enum class Unknown { ToBeErased, AnotherProgramsOutput };
    void knowNothing(Unknown shown);
    // The front buffer sized to the console's rows, and what is owed to it since the last call.
    void track(const ScreenModel& screen);
    // Another program's output that the frame's changes leave standing.
    void keepForeign(const Frame& frame);
    PaintRules rulesFor(const ScreenModel& screen) const;
    bool anyDrawnByAnother(const PaintRules& rules) const;
    // Whether the terminal is known to show nothing but blanks.
    bool knownBlank(const PaintRules& rules) const;
    void paint(const ScreenModel& screen, bool blanked, std::uint64_t scrolls);
    void moveCursor(CursorPlace to);

    ColorDepth colors_;
    bool asciiOnly_;
    SequenceSet sequences_;
    TerminalSize size_;
    std::string bytes_;
    TerminalState state_;
    FrontBuffer front_;

    // The console's cells, row by row, that showed another program's output when the terminal
    // was taken back and that the console has not drawn since (those not known are left as
    // they are); empty when there are none.
    std::vector<bool> foreign_;
    // The whole screen must be erased first at the next present.
    bool eraseAtPresent_ = true;
    // Whether another program's output may stand outside the console's 80 columns and rows.
    bool foreignOutside_ = true;
    // Whether what the terminal shows may differ from the model though it did not change.
    bool stale_ = true;
};

}  // namespace vqr
