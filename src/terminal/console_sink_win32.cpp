#include "terminal/console_sink_win32.h"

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

constexpr SHORT reportColumns = 80;
constexpr SHORT reportRows = 50;

}  // namespace

ConsoleSink::ConsoleSink(HANDLE input, HANDLE output, ConsoleKeys* keys, ConsoleOptions options)
    : output_(output),
      keys_(keys),
      options_(options),
      startup_(readConsoleStartup(input, output)),
      terminal_(options.colors, windowOf(startup_.buffer)),
      cells_(options.colors != ColorDepth::None, startup_.buffer.wAttributes),
      startupRows_(std::max(2, windowOf(startup_.buffer).rows)) {
    escapes_ = takesEscapes(output_, startup_.outputMode);
    takeConsoleOver();
    if (options_.handleEndings) {
        ConsoleHandover handover;
        handover.startup = startup_;
        for (const ShownScreen shown :
             {ShownScreen::Main, ShownScreen::Alternate, ShownScreen::Unknown}) {
            handover.handBack[static_cast<std::size_t>(shown)] = handBackFor(shown);
        }
        armConsoleEnding(handover);
    }
    if (escapes_) {
        terminal_.takeOverModes();
    }
}

ConsoleSink::~ConsoleSink() {
    if (!finished_) {
        giveConsoleBackNow();
    }
}

void ConsoleSink::takeConsoleOver() {
    ::SetConsoleOutputCP(CP_UTF8);
    if (escapes_) {
        ::SetConsoleMode(output_, escapeOutputMode(startup_.outputMode));
    }
    if (startup_.input != INVALID_HANDLE_VALUE) {
        ::SetConsoleMode(startup_.input, keyInputMode(startup_.inputMode));
    }
}

TerminalSize ConsoleSink::windowSize() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (::GetConsoleScreenBufferInfo(output_, &info) == 0) {
        return terminal_.size();
    }
    return windowOf(info);
}

bool ConsoleSink::canShowReportMode() {
    TerminalSize size = windowSize();
    if (!reportFits(size) && !resized_ && resizeForReport()) {
        size = windowSize();
    }
    terminal_.setSize(size);
    if (reportFits(size)) {
        return true;
    }
    refusedSize_ = size;
    return false;
}

// Whether the console lets its window be resized is only known by trying: a terminal that owns
// the window refuses, or seems to agree and keeps its size.
bool ConsoleSink::resizeForReport() {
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
    if (!setConsoleSize(output_, wanted) || !reportFits(windowSize())) {
        setConsoleSize(output_, before);
        return false;
    }
    sizeBefore_ = before;
    resized_ = true;
    return true;
}

void ConsoleSink::giveSizeBack() {
    if (resized_) {
        setConsoleSize(output_, sizeBefore_);
        resized_ = false;
        terminal_.setSize(windowSize());
    }
}

void ConsoleSink::present(const Frame& frame) {
    if (finished_) {
        return;
    }
    if (!escapes_) {
        presentCells(frame);
    } else if (keys_ != nullptr && keys_->takeResize()) {
        terminal_.setSize(windowSize());
        terminal_.repaint(frame);
        send(terminal_.take());
    } else {
        terminal_.present(frame);
        send(terminal_.take());
    }
    if (frame.moment == FrameMoment::HandOver) {
        handOver();
    } else if (frame.moment == FrameMoment::End) {
        finish();
    }
}

void ConsoleSink::finish() {
    if (!finished_) {
        giveConsoleBackNow();
    }
}

void ConsoleSink::presentCells(const Frame& frame) {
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
        keepWriteError();
    }
}

// The start-up screen as it stands, shown by the last frame, is what the console keeps behind the
// alternate one.
void ConsoleSink::enterReportMode() {
    if (!escapes_) {
        // What the window shows now is what a terminal keeps behind its alternate screen.
        const auto lock = lockConsoleWrites();
        startupWindow_ = saveWindow(output_);
        reportMode_ = true;
        screenKnown_ = true;
        noteState();
        if (!blankWindow(output_, blankAttributes())) {
            keepWriteError();
        }
        cells_.forgetAll();
        return;
    }
    terminal_.enterAlternateScreen();
    reportMode_ = true;
    screenKnown_ = true;
}

// The start-up screen the console kept shows again, and then the start-up size; the next
// present blanks it, as the console's is.
void ConsoleSink::leaveReportMode() {
    if (!reportMode_) {
        return;
    }
    if (!escapes_) {
        {
            const auto lock = lockConsoleWrites();
            restoreWindow(output_, startupWindow_);
            reportMode_ = false;
            noteState();
        }
        giveSizeBack();
        cells_.forgetAll();
        return;
    }
    terminal_.leaveAlternateScreen();
    reportMode_ = false;
    screenKnown_ = true;
    send(terminal_.take());
    giveSizeBack();
}

void ConsoleSink::handOver() {
    if (escapes_) {
        std::string handBack = options_.colors != ColorDepth::None ? "\x1b[0m" : "";
        handBack += "\x1b[?7h";
        send(handBack);
        ::SetConsoleMode(output_, startup_.outputMode);
    }
    ::SetConsoleOutputCP(startup_.outputCodePage);
    if (startup_.input != INVALID_HANDLE_VALUE) {
        ::SetConsoleMode(startup_.input, lineInputMode(startup_.inputMode));
    }
    screenKnown_ = false;
}

// What the other program left on, such as a hidden cursor or insert mode, would garble the
// console's next screen. Which screen it left showing stays as it is: its last words may be there.
// The console says where its cursor is, so no report is asked for.
void ConsoleSink::takeBack(ScreenModel& screen) {
    takeConsoleOver();
    if (!escapes_) {
        adoptCellCursor(screen);
        return;
    }
    CONSOLE_SCREEN_BUFFER_INFO info{};
    const bool known = ::GetConsoleScreenBufferInfo(output_, &info) != 0;
    if (known) {
        terminal_.setSize(windowOf(info));
    }
    terminal_.forgetState();
    terminal_.takeOverModes();
    send(std::string(modeResets()) + terminal_.take());
    if (known) {
        adoptCursor(terminal_, screen, info.dwCursorPosition.Y - info.srWindow.Top + 1,
                    info.dwCursorPosition.X - info.srWindow.Left + 1);
    }
}

// As adoptCursor does for a terminal, the console's own scroll moving the rows up.
void ConsoleSink::adoptCellCursor(ScreenModel& screen) {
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

WORD ConsoleSink::blankAttributes() const {
    return options_.colors != ColorDepth::None ? WORD{0x07} : startup_.buffer.wAttributes;
}

const SavedWindow* ConsoleSink::startupWindowToShow() const {
    return !escapes_ && reportMode_ ? &startupWindow_ : nullptr;
}

void ConsoleSink::noteState() {
    noteConsoleState(shownScreen(), resized_ ? &sizeBefore_ : nullptr, startupWindowToShow());
}

void ConsoleSink::keepWriteError() {
    if (writeError_ == 0) {
        writeError_ = ::GetLastError();
    }
}

ShownScreen ConsoleSink::shownScreen() const {
    if (!screenKnown_) {
        return ShownScreen::Unknown;
    }
    return reportMode_ ? ShownScreen::Alternate : ShownScreen::Main;
}

std::string ConsoleSink::handBackFor(ShownScreen shown) const {
    return escapes_ ? handBackSequence(options_.colors != ColorDepth::None, shown) : "";
}

void ConsoleSink::giveConsoleBackNow() {
    send(terminal_.take());
    const auto lock = lockConsoleWrites();
    if (options_.handleEndings) {
        disarmConsoleEnding();
    }
    giveConsoleBack(startup_, handBackFor(shownScreen()), resized_ ? &sizeBefore_ : nullptr,
                    startupWindowToShow());
    finished_ = true;
}

void ConsoleSink::send(std::string_view bytes) {
    const auto lock = lockConsoleWrites();
    // Told before the bytes go out, so that an ending in between leaves the right screen.
    noteState();
    while (!bytes.empty()) {
        DWORD written = 0;
        if (::WriteFile(output_, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                        nullptr) == 0) {
            // The first failure is the one to tell; the console is still given back.
            keepWriteError();
            return;
        }
        bytes.remove_prefix(written);
    }
}

std::string ConsoleSink::reportModeRefusal() const {
    return refusedSize_ ? tooSmallReason(*refusedSize_) : "the display cannot show 80 x 50";
}

std::string ConsoleSink::outputFailure() const {
    if (writeError_ == 0) {
        return {};
    }
    return "the console could not be written (system error " + std::to_string(writeError_) + ")";
}

}  // namespace vqr
