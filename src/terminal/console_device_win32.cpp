#include "terminal/console_device_win32.h"

#include <algorithm>
#include <array>

#include "terminal/adopted_cursor.h"
#include "terminal/console_ending_win32.h"

namespace vqr {

namespace {

TerminalSize windowOf(const CONSOLE_SCREEN_BUFFER_INFO& info) {
    return {info.srWindow.Bottom - info.srWindow.Top + 1,
            info.srWindow.Right - info.srWindow.Left + 1};
}

// Whether the console takes an escape sequence as one. A console that accepts the mode but
// stores the sequence's characters (Wine's) would move its cursor over them and wrap its lines
// where a terminal shows none: it is drawn cell by cell instead. The colour reset sent to find
// out changes nothing on the screen.
bool escapesTakeNoRoom(HANDLE output) {
    CONSOLE_SCREEN_BUFFER_INFO before{};
    if (::GetConsoleScreenBufferInfo(output, &before) == 0) {
        return false;
    }
    constexpr std::string_view probe = "\x1b[0m";
    constexpr auto length = static_cast<DWORD>(probe.size());
    // The cells the sequence would take, to be written back where it took them.
    std::array<WCHAR, probe.size()> characters{};
    std::array<WORD, probe.size()> attributes{};
    const COORD at = before.dwCursorPosition;
    DWORD count = 0;
    ::ReadConsoleOutputCharacterW(output, characters.data(), length, at, &count);
    ::ReadConsoleOutputAttribute(output, attributes.data(), length, at, &count);
    DWORD written = 0;
    ::WriteFile(output, probe.data(), length, &written, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO after{};
    ::GetConsoleScreenBufferInfo(output, &after);
    const bool inPlace = after.dwCursorPosition.X == at.X && after.dwCursorPosition.Y == at.Y;
    if (!inPlace) {
        ::WriteConsoleOutputCharacterW(output, characters.data(), count, at, &written);
        ::WriteConsoleOutputAttribute(output, attributes.data(), count, at, &written);
        ::SetConsoleCursorPosition(output, at);
    }
    return inPlace;
}

// A console older than Windows 10's refuses the mode; Wine's takes it and stores the sequences.
// The mode stays on where the console takes them.
bool takesEscapes(HANDLE output, DWORD found) {
    if (::SetConsoleMode(output, escapeOutputMode(found)) != 0 && escapesTakeNoRoom(output)) {
        return true;
    }
    ::SetConsoleMode(output, found);
    return false;
}

COORD windowOrigin(HANDLE output) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ::GetConsoleScreenBufferInfo(output, &info);
    return {info.srWindow.Left, info.srWindow.Top};
}

int lastError() {
    const DWORD error = ::GetLastError();
    return error != 0 ? static_cast<int>(error) : ERROR_WRITE_FAULT;
}

constexpr SHORT reportColumns = 80;
constexpr SHORT reportRows = 50;

}  // namespace

WindowsConsole::WindowsConsole(HANDLE input, HANDLE output, ConsoleKeys* keys, bool colors,
                               bool handleEndings)
    : output_(output),
      keys_(keys),
      colors_(colors),
      handleEndings_(handleEndings),
      startup_(readConsoleStartup(input, output)),
      cells_(colors, startup_.buffer.wAttributes) {
    // Saved before the probe, which may leave characters behind on a console that shows them.
    shellWindow_ = saveWindow(output_);
    escapes_ = takesEscapes(output_, startup_.outputMode);
    if (escapes_) {
        shellWindow_ = {};
    }
    takeConsoleOver();
}

void WindowsConsole::takeConsoleOver() {
    ::SetConsoleOutputCP(CP_UTF8);
    if (escapes_) {
        ::SetConsoleMode(output_, escapeOutputMode(startup_.outputMode));
    }
    if (startup_.input != INVALID_HANDLE_VALUE) {
        ::SetConsoleMode(startup_.input, keyInputMode(startup_.inputMode));
    }
}

int WindowsConsole::write(std::string_view bytes) {
    const auto lock = lockConsoleWrites();
    // Told before the bytes go out, so that an ending in between leaves the right screen.
    noteState();
    while (!bytes.empty()) {
        DWORD written = 0;
        if (::WriteFile(output_, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                        nullptr) == 0) {
            return lastError();
        }
        bytes.remove_prefix(written);
    }
    return 0;
}

std::string WindowsConsole::writeFailure(int error) const {
    return "the console could not be written (system error " + std::to_string(error) + ")";
}

TerminalSize WindowsConsole::size() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (::GetConsoleScreenBufferInfo(output_, &info) == 0) {
        return windowOf(startup_.buffer);
    }
    return windowOf(info);
}

// Whether the console lets its window be resized is only known by trying: a terminal that owns
// the window refuses, or seems to agree and keeps its size.
bool WindowsConsole::makeRoomForReport() {
    if (resized_) {
        return false;
    }
    const ConsoleSize before = readConsoleSize(output_);
    const COORD largest = ::GetLargestConsoleWindowSize(output_);
    if (largest.X < reportColumns || largest.Y < reportRows) {
        return false;
    }
    ConsoleSize wanted;
    wanted.buffer = {std::max(before.buffer.X, reportColumns),
                     std::max(before.buffer.Y, reportRows)};
    const auto left =
        static_cast<SHORT>(std::min<int>(before.window.Left, wanted.buffer.X - reportColumns));
    const auto top =
        static_cast<SHORT>(std::min<int>(before.window.Top, wanted.buffer.Y - reportRows));
    wanted.window = {left, top, static_cast<SHORT>(left + reportColumns - 1),
                     static_cast<SHORT>(top + reportRows - 1)};
    if (!setConsoleSize(output_, wanted) || !reportFits(size())) {
        setConsoleSize(output_, before);
        return false;
    }
    sizeBefore_ = before;
    resized_ = true;
    return true;
}

bool WindowsConsole::giveSizeBack() {
    if (!resized_) {
        return false;
    }
    setConsoleSize(output_, sizeBefore_);
    resized_ = false;
    return true;
}

void WindowsConsole::handOver() {
    if (escapes_) {
        ::SetConsoleMode(output_, startup_.outputMode);
    }
    ::SetConsoleOutputCP(startup_.outputCodePage);
    if (startup_.input != INVALID_HANDLE_VALUE) {
        ::SetConsoleMode(startup_.input, lineInputMode(startup_.inputMode));
    }
}

void WindowsConsole::takeBack() {
    takeConsoleOver();
}

// The console says where its cursor is, so no report is asked for.
std::optional<CursorPlace> WindowsConsole::cursorPlace() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (::GetConsoleScreenBufferInfo(output_, &info) == 0) {
        return std::nullopt;
    }
    return CursorPlace{info.dwCursorPosition.Y - info.srWindow.Top + 1,
                       info.dwCursorPosition.X - info.srWindow.Left + 1};
}

bool WindowsConsole::takeRepaintRequest() {
    return keys_ != nullptr && keys_->takeResize();
}

void WindowsConsole::armEnding(const std::array<std::string, 3>& handBack,
                               const std::array<std::string, 3>&) {
    if (handleEndings_) {
        armConsoleEnding({startup_, handBack});
    }
}

void WindowsConsole::noteShown(ShownScreen shown) {
    shown_ = shown;
}

void WindowsConsole::noteState() {
    noteConsoleState(shown_, resized_ ? &sizeBefore_ : nullptr, &shellWindow_);
}

int WindowsConsole::giveBack(std::string_view handBack) {
    const auto lock = lockConsoleWrites();
    if (handleEndings_) {
        disarmConsoleEnding();
    }
    giveConsoleBack(startup_, handBack, resized_ ? &sizeBefore_ : nullptr, &shellWindow_);
    return 0;
}

int WindowsConsole::present(const Frame& frame) {
    const ScreenModel& screen = frame.screen;
    if (keys_ != nullptr && keys_->takeResize()) {
        cells_.forgetAll();
    }
    const auto lock = lockConsoleWrites();
    noteState();
    const COORD origin = windowOrigin(output_);
    const WORD fill = startup_.buffer.wAttributes;
    if (!writeCellChanges(output_, origin, cells_.changes(frame), fill) ||
        ::SetConsoleCursorPosition(output_,
                                   {static_cast<SHORT>(origin.X + screen.cursorColumn - 1),
                                    static_cast<SHORT>(origin.Y + screen.cursorRow - 1)}) == 0) {
        return lastError();
    }
    return 0;
}

// What the window shows now is what a terminal keeps behind its alternate screen.
int WindowsConsole::enterReportScreen() {
    const auto lock = lockConsoleWrites();
    beforeReport_ = saveWindow(output_);
    noteState();
    const int error = blankWindow(output_, blankAttributes()) ? 0 : lastError();
    cells_.forgetAll();
    return error;
}

void WindowsConsole::leaveReportScreen() {
    {
        const auto lock = lockConsoleWrites();
        restoreWindow(output_, beforeReport_);
        noteState();
    }
    cells_.forgetAll();
}

// As adoptCursor does for a terminal, the console's own scroll moving the rows up.
void WindowsConsole::adoptCursor(ScreenModel& screen) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (::GetConsoleScreenBufferInfo(output_, &info) == 0) {
        return;
    }
    if (placeAdoptedCursor(screen, info.dwCursorPosition.Y - info.srWindow.Top + 1,
                           info.dwCursorPosition.X - info.srWindow.Left + 1)) {
        CellChanges scroll;
        scroll.scrolls = 1;
        scroll.scrollBottom = screen.rows();
        const auto lock = lockConsoleWrites();
        writeCellChanges(output_, {info.srWindow.Left, info.srWindow.Top}, scroll,
                         startup_.buffer.wAttributes);
        cells_.scrollUp(screen.rows());
    }
}

WORD WindowsConsole::blankAttributes() const {
    return colors_ ? WORD{0x07} : startup_.buffer.wAttributes;
}

}  // namespace vqr
