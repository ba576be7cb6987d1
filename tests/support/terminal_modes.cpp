#include "support/terminal_modes.h"

#include "support/vterm_screen.h"

namespace vqr::test {

namespace {

std::string at(int row, int column) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// Upper-case letters look the same in the line-drawing set, so these probes do not depend on it.
bool insertMode(VTermScreen& replay) {
    replay.feed("\x1b[2J" + at(1, 1) + "AB" + at(1, 1) + "C");
    return replay.cellText(1, 1, 2) == "CA";
}

bool lineDrawingSet(VTermScreen& replay) {
    replay.feed("\x1b[2J" + at(1, 1) + "q");
    return replay.cellText(1, 1, 1) != "q";
}

bool autowrapOff(VTermScreen& replay) {
    replay.feed("\x1b[2J" + at(2, replay.columns()) + "XY");
    return replay.cellText(3, 1, 1) != "Y";
}

// A line feed on the last row scrolls the top row away only when the whole screen scrolls.
bool scrollRegionSet(VTermScreen& replay) {
    replay.feed("\x1b[2J" + at(1, 1) + "T" + at(replay.rows(), 1) + "\n");
    return replay.cellText(1, 1, 1) == "T";
}

}  // namespace

std::string oddModesAfter(std::string_view output, int rows, int columns) {
    VTermScreen replay(rows, columns);
    replay.feed(output);
    std::string odd;
    auto note = [&odd](bool isOdd, const char* what) {
        if (isOdd) {
            odd += std::string(what) + "\n";
        }
    };
    note(replay.alternateScreen(), "on the alternate screen");
    note(!replay.cursorVisible(), "cursor hidden");
    note(replay.mouseReporting(), "mouse reporting on");
    note(replay.bytesOf(VTermScreen::ModalKey::Up) != "\x1b[A", "application cursor keys");
    note(replay.bytesOf(VTermScreen::ModalKey::KeypadZero) != "0", "application keypad");
    note(!replay.penIsDefault(), "colours or attributes left set");
    note(insertMode(replay), "insert mode");
    note(autowrapOff(replay), "autowrap off");
    note(scrollRegionSet(replay), "a scroll region");
    note(lineDrawingSet(replay), "the line-drawing character set");
    return odd;
}

}  // namespace vqr::test
