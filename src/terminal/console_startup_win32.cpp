/*
 * Records how a console was set up, derives the modes to run it with, and puts the record back at
 * the end. readConsoleStartup must run before any mode changes, because giveConsoleBack restores
 * what it stored. The mode functions set nothing themselves: each takes the mode found and returns
 * the one for the caller to apply.
 */
#include "terminal/console_startup_win32.h"

namespace vqr {

ConsoleStartup readConsoleStartup(HANDLE input, HANDLE output) {
    ConsoleStartup startup;
    startup.output = output;
    ::GetConsoleMode(output, &startup.outputMode);
    ::GetConsoleScreenBufferInfo(output, &startup.buffer);
    startup.outputCodePage = ::GetConsoleOutputCP();
    DWORD mode = 0;
    // GetConsoleMode fails for a pipe or a file, so input then stays INVALID_HANDLE_VALUE and
    // giveConsoleBack leaves its mode alone.
    if (input != INVALID_HANDLE_VALUE && input != nullptr && ::GetConsoleMode(input, &mode) != 0) {
        startup.input = input;
        startup.inputMode = mode;
    }
    return startup;
}

DWORD keyInputMode(DWORD found) {
    // Every other bit found is dropped: 0xE7 becomes 0xE9, losing line input (2) and echo (4) and
    // gaining window input (8).
    return (found & (ENABLE_INSERT_MODE | ENABLE_QUICK_EDIT_MODE | ENABLE_EXTENDED_FLAGS)) |
           ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT;
}

DWORD lineInputMode(DWORD found) {
    return (found & ~static_cast<DWORD>(ENABLE_WINDOW_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT)) |
           ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT;
}

DWORD escapeOutputMode(DWORD found) {
    return (found & ~static_cast<DWORD>(ENABLE_WRAP_AT_EOL_OUTPUT)) | ENABLE_PROCESSED_OUTPUT |
           ENABLE_VIRTUAL_TERMINAL_PROCESSING;
}

ConsoleSize readConsoleSize(HANDLE output) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ::GetConsoleScreenBufferInfo(output, &info);
    return {info.dwSize, info.srWindow};
}

bool setConsoleSize(HANDLE output, const ConsoleSize& size) {
    // The window must always fit into the buffer: it shrinks before the buffer does and grows
    // after it, and which comes first is only known by trying.
    SMALL_RECT window = size.window;
    if (::SetConsoleWindowInfo(output, TRUE, &window) != 0) {
        return ::SetConsoleScreenBufferSize(output, size.buffer) != 0;
    }
    // Reached for instance when 25 rows grow to 50: the larger window is refused until the buffer
    // has room for it.
    return ::SetConsoleScreenBufferSize(output, size.buffer) != 0 &&
           ::SetConsoleWindowInfo(output, TRUE, &window) != 0;
}

void giveConsoleBack(const ConsoleStartup& startup, std::string_view handBack,
                     const ConsoleSize* sizeBefore, const SavedWindow* startupWindow) {
    // Written before the output mode found is put back, since that mode may not interpret escape
    // sequences.
    DWORD written = 0;
    ::WriteFile(startup.output, handBack.data(), static_cast<DWORD>(handBack.size()), &written,
                nullptr);
    if (sizeBefore != nullptr) {
        setConsoleSize(startup.output, *sizeBefore);
    }
    if (startupWindow != nullptr && !startupWindow->cells.empty()) {
        // The window back where it showed in the buffer, which another program may have moved.
        SMALL_RECT window = startupWindow->region;
        ::SetConsoleWindowInfo(startup.output, TRUE, &window);
        restoreWindow(startup.output, *startupWindow);
    }
    ::SetConsoleMode(startup.output, startup.outputMode);
    if (startup.input != INVALID_HANDLE_VALUE) {
        ::SetConsoleMode(startup.input, startup.inputMode);
    }
    ::SetConsoleOutputCP(startup.outputCodePage);
    ::SetConsoleTextAttribute(startup.output, startup.buffer.wAttributes);
}

}  // namespace vqr
