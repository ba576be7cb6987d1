/*
 * Finds the modes a program's output leaves a terminal in and names the unusual ones as text.
 * modesAfter replays the output on its own VTermScreen, takes what that can report directly, then
 * writes small probes to it for the other modes. Each probe clears the screen and places its own
 * characters, so it does not depend on what the output drew. foreignModes turns flags into lines,
 * and oddModesAfter adds four more modes to that list.
 */
#include "support/terminal_modes.h"

#include "support/vterm_screen.h"

namespace vqr::test {

namespace {

std::string at(int row, int column) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// Upper-case letters look the same in the line-drawing set, so these probes do not depend on it.
bool insertMode(VTermScreen& replay) {
    // Writing C over the A of AB leaves CB in replace mode, but CA in insert mode, where A moves
    // right.
    replay.feed("\x1b[2J" + at(1, 1) + "AB" + at(1, 1) + "C");
    return replay.cellText(1, 1, 2) == "CA";
}

bool lineDrawingSet(VTermScreen& replay) {
    // The line-drawing set shows a lower-case q as a horizontal line, so the cell reads back as
    // another character.
    replay.feed("\x1b[2J" + at(1, 1) + "q");
    return replay.cellText(1, 1, 1) != "q";
}

bool autowrapOff(VTermScreen& replay) {
    // X fills the last column of row 2; with autowrap on, Y goes to row 3, column 1, otherwise it
    // stays on row 2.
    replay.feed("\x1b[2J" + at(2, replay.columns()) + "XY");
    return replay.cellText(3, 1, 1) != "Y";
}

// A line feed on the last row scrolls the top row away only when the whole screen scrolls.
bool scrollRegion(VTermScreen& replay) {
    replay.feed("\x1b[2J" + at(1, 1) + "T" + at(replay.rows(), 1) + "\n");
    return replay.cellText(1, 1, 1) == "T";
}

void note(std::string& list, bool on, const char* what) {
    if (on) {
        list += std::string(what) + "\n";
    }
}

}  // namespace

TerminalModes modesAfter(std::string_view output, int rows, int columns) {
    VTermScreen replay(rows, columns);
    replay.feed(output);
    TerminalModes modes;
    modes.alternateScreen = replay.alternateScreen();
    modes.cursorHidden = !replay.cursorVisible();
    modes.mouseReporting = replay.mouseReporting();
    // In application mode the Up key sends ESC O A instead.
    modes.applicationCursorKeys = replay.bytesOf(VTermScreen::ModalKey::Up) != "\x1b[A";
    modes.applicationKeypad = replay.bytesOf(VTermScreen::ModalKey::KeypadZero) != "0";
    modes.penSet = !replay.penIsDefault();
    modes.insertMode = insertMode(replay);
    modes.autowrapOff = autowrapOff(replay);
    modes.scrollRegion = scrollRegion(replay);
    modes.lineDrawingSet = lineDrawingSet(replay);
    return modes;
}

std::string foreignModes(const TerminalModes& modes) {
    std::string on;
    note(on, modes.cursorHidden, "cursor hidden");
    note(on, modes.mouseReporting, "mouse reporting on");
    note(on, modes.applicationCursorKeys, "application cursor keys");
    note(on, modes.applicationKeypad, "application keypad");
    note(on, modes.insertMode, "insert mode");
    note(on, modes.lineDrawingSet, "the line-drawing character set");
    return on;
}

std::string oddModesAfter(std::string_view output, int rows, int columns) {
    const TerminalModes modes = modesAfter(output, rows, columns);
    std::string odd = foreignModes(modes);
    note(odd, modes.alternateScreen, "on the alternate screen");
    note(odd, modes.penSet, "colours or attributes left set");
    note(odd, modes.autowrapOff, "autowrap off");
    note(odd, modes.scrollRegion, "a scroll region");
    return odd;
}

}  // namespace vqr::test
