#pragma once

#include <string>
#include <string_view>

namespace vqr {

// The escape sequences that take the terminal over and give it back, for the program's whole
// run, for another program it hands the terminal to, for a suspend and for an ending: every one
// stands here. (Those that paint the screen, the colours, cursor moves, erases and scrolls, are
// the terminal output's.)

// Which screen the terminal shows: the program cannot know after another program had the
// terminal, which may have switched it.
enum class ShownScreen { Main, Alternate, Unknown };

// The escape sequences a device takes.
// Xterm: the xterm subset that xterm, VTE terminals, tmux, screen and the Linux console share:
//   SGR; CUP, CHA, VPA, CUU, CUD, CUF, CUB; IND, RI, NEL (ESC D, ESC M, ESC E); ED, EL; DECSTBM;
//   SU; DECSC, DECRC; DECAWM (?7); the alternate screen (?1049); DSR 6; and, to put back what
//   another program left set, DECTCEM (?25), the mouse, focus and bracketed-paste modes, DECCKM
//   (?1), DECKPNM (ESC >), IRM (4), G0 designation (ESC ( B) and SI.
// WindowsConsole: only those the Windows console documents for its virtual-terminal processing:
//   SGR; CUP, CHA, VPA, CUU, CUD, CUF, CUB; RI (ESC M); ED, EL; DECSTBM; SU; the alternate
//   screen (?1049); DECTCEM (?25), DECCKM (?1), DECKPNM (ESC >) and ESC ( B. Not IND or NEL,
//   nor DECAWM: the console's own output mode (wrap at the end of a line) stands for that.
enum class SequenceSet { Xterm, WindowsConsole };

// Autowrap off: the console places every character itself (none for the Windows console, whose
// output mode does that).
std::string_view takeOverSequence(SequenceSet set = SequenceSet::Xterm);
// Switching to the alternate screen (restoreSequence switches back to the shell's).
std::string_view enterAlternateSequence();
// Asks the terminal where its cursor is (it answers as a key sequence).
std::string_view cursorReportRequest();
// Ends any sequence that output cut short by a signal was in the middle of (the cancel byte).
std::string_view interruptedSequenceEnd();

// Puts back every mode another program may have left set that the console and a shell rely on
// being off: the cursor shown; no mouse reports, focus reports or bracketed paste; normal cursor
// keys and keypad; replace mode; the ASCII character set shifted in. None moves the cursor.
std::string_view modeResets(SequenceSet set = SequenceSet::Xterm);

// What gives the terminal back as the program found it: default colours, no scroll region,
// autowrap on, and the shell's screen when the alternate screen is showing.
std::string restoreSequence(bool color, bool alternateScreen, SequenceSet set = SequenceSet::Xterm);
// What leaves the terminal's screen erased in its default colours, the cursor at the top left.
std::string erasedScreenSequence(bool color);
// What takes the terminal over again after a suspend (before a repaint).
std::string resumeSequence(bool alternateScreen, SequenceSet set = SequenceSet::Xterm);
// What another program is given the terminal with: default colours and autowrap, the screen it
// shows left as it is.
std::string handOverSequence(bool color, SequenceSet set = SequenceSet::Xterm);
// What takes the terminal back from another program: what it left on, such as a hidden cursor,
// the line-drawing set or insert mode, would garble the console's next screen and the shell's
// afterwards; which screen it left showing stays as it is, since its last words may be there.
std::string takeBackSequence(SequenceSet set = SequenceSet::Xterm);

// What gives the terminal back as the program found it, at the end or when a signal ends the
// program: the restore of the terminal's output, then the default colours once more, because
// leaving the alternate screen brings back the colours that were drawn in when it was entered.
// Where the screen is not known, the modes as well, and the alternate screen is left in any
// case (needlessly leaving it does no harm). `color` false: no colour code at all (NO_COLOR).
std::string handBackSequence(bool color, ShownScreen shown, SequenceSet set = SequenceSet::Xterm);

}  // namespace vqr
