/*
 * Carries out cell changes on a Windows console, and blanks, saves and restores its visible
 * window. Rows and columns of the changes count from 1, so each becomes a buffer coordinate by
 * adding the origin and subtracting 1. The functions that return bool stop at the first refused
 * call, leaving what was already written in place.
 */
#include "terminal/console_cells_win32.h"

namespace vqr {

namespace {

// Moves the rows below the first `count` up to the origin; the clip keeps the rest of the buffer
// untouched, and the vacated rows are filled with blanks. With origin row 10, `lastRow` 49 and
// `count` 2, rows 12 to 58 land on 10 to 56, and 57 and 58 become blank.
bool scrollUp(HANDLE output, COORD origin, int lastRow, int count, WORD fill) {
    const auto left = origin.X;
    const auto right = static_cast<SHORT>(origin.X + ScreenModel::columns - 1);
    const auto bottom = static_cast<SHORT>(origin.Y + lastRow - 1);
    const SMALL_RECT moved{left, static_cast<SHORT>(origin.Y + count), right, bottom};
    const SMALL_RECT clip{left, origin.Y, right, bottom};
    CHAR_INFO blank{};
    blank.Char.UnicodeChar = L' ';
    blank.Attributes = fill;
    return ::ScrollConsoleScreenBufferW(output, &moved, &clip, origin, &blank) != 0;
}

}  // namespace

bool writeCellChanges(HANDLE output, COORD origin, const CellChanges& changes, WORD fill) {
    // A scroll of the whole region leaves nothing to move: every row of it is written anew.
    if (changes.scrolls > 0 && changes.scrolls < changes.scrollBottom &&
        !scrollUp(output, origin, changes.scrollBottom, changes.scrolls, fill)) {
        return false;
    }
    // One buffer serves every run. The runs come after the scroll because their positions are
    // those of the scrolled screen.
    std::vector<CHAR_INFO> cells;
    for (const CellRun& run : changes.runs) {
        cells.resize(run.cells.size());
        for (std::size_t k = 0; k < run.cells.size(); ++k) {
            cells[k].Char.UnicodeChar = static_cast<WCHAR>(run.cells[k].character);
            cells[k].Attributes = run.cells[k].attributes;
        }
        const auto length = static_cast<SHORT>(cells.size());
        const auto left = static_cast<SHORT>(origin.X + run.column - 1);
        const auto top = static_cast<SHORT>(origin.Y + run.row - 1);
        // Edges are inclusive: three cells at column 5 with origin 0 cover 4 to 6. The call
        // overwrites the rectangle with the area it really used, so each run builds its own.
        SMALL_RECT region{left, top, static_cast<SHORT>(left + length - 1), top};
        if (::WriteConsoleOutputW(output, cells.data(), {length, 1}, {0, 0}, &region) == 0) {
            return false;
        }
    }
    return true;
}

bool blankWindow(HANDLE output, WORD fill) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (::GetConsoleScreenBufferInfo(output, &info) == 0) {
        return false;
    }
    const SMALL_RECT window = info.srWindow;
    // Both edges belong to the window: 0 to 79 is 80 columns.
    const auto width = static_cast<DWORD>(window.Right - window.Left + 1);
    for (SHORT row = window.Top; row <= window.Bottom; ++row) {
        DWORD written = 0;
        const COORD start{window.Left, row};
        if (::FillConsoleOutputCharacterW(output, L' ', width, start, &written) == 0 ||
            ::FillConsoleOutputAttribute(output, fill, width, start, &written) == 0) {
            return false;
        }
    }
    return true;
}

// A failed query or read gives a result without cells, which restoreWindow takes as nothing to
// restore.
SavedWindow saveWindow(HANDLE output) {
    SavedWindow saved;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (::GetConsoleScreenBufferInfo(output, &info) == 0) {
        return saved;
    }
    saved.region = info.srWindow;
    saved.cursor = info.dwCursorPosition;
    const COORD size{static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1),
                     static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1)};
    saved.cells.resize(static_cast<std::size_t>(size.X) * static_cast<std::size_t>(size.Y));
    // A row at a time: older consoles refuse a read of more than about 64 KB at once.
    for (SHORT row = 0; row < size.Y; ++row) {
        const auto top = static_cast<SHORT>(saved.region.Top + row);
        SMALL_RECT region{saved.region.Left, top, saved.region.Right, top};
        if (::ReadConsoleOutputW(output, saved.cells.data(), size, {0, row}, &region) == 0) {
            // A partly read window is dropped whole rather than restored with gaps.
            saved.cells.clear();
            break;
        }
    }
    return saved;
}

// Writes to the buffer coordinates the cells were read from, wherever the window stands now, and
// places the cursor last.
void restoreWindow(HANDLE output, const SavedWindow& saved) {
    if (saved.cells.empty()) {
        return;
    }
    const COORD size{static_cast<SHORT>(saved.region.Right - saved.region.Left + 1),
                     static_cast<SHORT>(saved.region.Bottom - saved.region.Top + 1)};
    // Row by row, as in saving; {0, row} selects the matching row within the full-window cell
    // array.
    for (SHORT row = 0; row < size.Y; ++row) {
        const auto top = static_cast<SHORT>(saved.region.Top + row);
        SMALL_RECT region{saved.region.Left, top, saved.region.Right, top};
        ::WriteConsoleOutputW(output, saved.cells.data(), size, {0, row}, &region);
    }
    ::SetConsoleCursorPosition(output, saved.cursor);
}

}  // namespace vqr
