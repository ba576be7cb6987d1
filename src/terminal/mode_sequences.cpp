#include "terminal/mode_sequences.h"

namespace vqr {

namespace {

constexpr std::string_view enterAlternate = "\x1b[?1049h";
constexpr std::string_view leaveAlternate = "\x1b[?1049l";
constexpr std::string_view autowrapOff = "\x1b[?7l";
constexpr std::string_view autowrapOn = "\x1b[?7h";
constexpr std::string_view defaultColors = "\x1b[0m";
constexpr std::string_view resetScrollRegion = "\x1b[r";
constexpr std::string_view saveCursor =
    "\x1b"
    "7";
constexpr std::string_view restoreCursor =
    "\x1b"
    "8";
constexpr std::string_view cursorHome = "\x1b[H";
constexpr std::string_view eraseScreen = "\x1b[2J";
constexpr std::string_view cursorReport = "\x1b[6n";
constexpr std::string_view cancel = "\x18";

// Of those, the ones the Windows console takes: the modes a console program can set there.
constexpr std::string_view windowsResets =
    "\x1b[?25h"      // cursor shown
    "\x1b[?1l\x1b>"  // cursor keys, keypad
    "\x1b(B";        // ASCII in G0

constexpr std::string_view resets =
    "\x1b[?25h"                                             // cursor shown
    "\x1b[?9l\x1b[?1000l\x1b[?1001l\x1b[?1002l\x1b[?1003l"  // mouse reports
    "\x1b[?1005l\x1b[?1006l\x1b[?1015l"                     // their encodings
    "\x1b[?1004l\x1b[?2004l"                                // focus reports, bracketed paste
    "\x1b[?1l\x1b>"                                         // cursor keys, keypad
    "\x1b[4l"                                               // replace, not insert
    "\x1b(B\x0f";                                           // ASCII in G0, G0 shifted in

std::string colorsIf(bool color) {
    return color ? std::string(defaultColors) : std::string();
}

}  // namespace

std::string_view takeOverSequence(SequenceSet set) {
    return set == SequenceSet::Xterm ? autowrapOff : std::string_view();
}

std::string_view enterAlternateSequence() {
    return enterAlternate;
}

std::string_view cursorReportRequest() {
    return cursorReport;
}

std::string_view interruptedSequenceEnd() {
    return cancel;
}

std::string_view modeResets(SequenceSet set) {
    return set == SequenceSet::Xterm ? resets : windowsResets;
}

std::string restoreSequence(bool color, bool alternateScreen, SequenceSet set) {
    std::string bytes = colorsIf(color);
    if (alternateScreen) {
        bytes += resetScrollRegion;
        bytes += set == SequenceSet::Xterm ? autowrapOn : std::string_view();
        bytes += leaveAlternate;
    } else {
        // Resetting the region moves the cursor; the shell's cursor is kept around it.
        bytes += saveCursor;
        bytes += resetScrollRegion;
        bytes += restoreCursor;
        bytes += set == SequenceSet::Xterm ? autowrapOn : std::string_view();
    }
    return bytes;
}

std::string erasedScreenSequence(bool color) {
    std::string bytes = colorsIf(color);
    bytes += cursorHome;
    bytes += eraseScreen;
    return bytes;
}

std::string resumeSequence(bool alternateScreen, SequenceSet set) {
    std::string bytes = alternateScreen ? std::string(enterAlternate) : std::string();
    bytes += takeOverSequence(set);
    return bytes;
}

std::string handOverSequence(bool color, SequenceSet set) {
    return colorsIf(color) + std::string(set == SequenceSet::Xterm ? autowrapOn : "");
}

std::string takeBackSequence(SequenceSet set) {
    return std::string(modeResets(set)) + std::string(takeOverSequence(set));
}

std::string handBackSequence(bool color, ShownScreen shown, SequenceSet set) {
    std::string bytes;
    if (shown == ShownScreen::Unknown) {
        // Where the screen is not known, the modes are put back and the alternate screen is left
        // first, which brings back the shell's cursor (or, needlessly left, does no harm); then
        // the main screen's restore keeps the cursor where that left it.
        bytes += modeResets(set);
        bytes += leaveAlternate;
    }
    bytes += restoreSequence(color, shown == ShownScreen::Alternate, set);
    if (color && shown != ShownScreen::Main) {
        bytes += defaultColors;
    }
    return bytes;
}

}  // namespace vqr
