#pragma once

#include <windows.h>

#include <string_view>

#include "terminal/console_cells_win32.h"

namespace vqr {

// How the program found the console, so that it can be given back so.
struct ConsoleStartup {
    HANDLE input = INVALID_HANDLE_VALUE;  // none when standard input is no console
    HANDLE output = INVALID_HANDLE_VALUE;
    DWORD inputMode = 0;
    DWORD outputMode = 0;
    UINT outputCodePage = 0;
    CONSOLE_SCREEN_BUFFER_INFO buffer{};  // its size, window, colours and cursor
};

// The console as it is now; `input` only when it is a console's input.
ConsoleStartup readConsoleStartup(HANDLE input, HANDLE output);

// The keyboard while the program runs: each key as it is pressed, unseen, with the resizes of the
// buffer; Ctrl-C stays a control event. What the user chose for quick edit and insert is kept.
DWORD keyInputMode(DWORD found);
// The keyboard for another program, as a command interpreter expects it: lines typed and echoed,
// Ctrl-C a control event.
DWORD lineInputMode(DWORD found);
// The output as it was found, with escape sequences understood and no wrap at the end of a line:
// the console places every character itself.
DWORD escapeOutputMode(DWORD found);

// The size of a console's buffer and where its window shows in it.
struct ConsoleSize {
    COORD buffer{};
    SMALL_RECT window{};
};
ConsoleSize readConsoleSize(HANDLE output);
// Sets the buffer and window to `size`, the window where it was; false when the console refuses.
bool setConsoleSize(HANDLE output, const ConsoleSize& size);

// Gives the console back as `startup` found it: `handBack` written first (colours, modes, the
// shell's screen), then the size the console had before the program changed it (when
// `sizeBefore` is not null), the window as the program found it drawn cell by cell with its
// cursor (when `startupWindow` holds one), the modes, the output code page and the colours.
void giveConsoleBack(const ConsoleStartup& startup, std::string_view handBack,
                     const ConsoleSize* sizeBefore, const SavedWindow* startupWindow = nullptr);

}  // namespace vqr
