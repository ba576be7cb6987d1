/*
 * Runs the Windows console device on the console the test program already has, so the state found
 * there is saved first and put back at the end. The constructor sets up a known starting state,
 * records it as text and only then builds the device. Output is not captured as a stream:
 * written() reads back the screen cells between the last cursor position it noted and the present
 * one.
 */
#include <windows.h>

#include <string>
#include <vector>

#include "support/device_under_test.h"
#include "terminal/console_device_win32.h"

namespace vqr::test {
namespace {

constexpr DWORD lineModes = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT;

// The console device over the test's own console, found as a command interpreter leaves it: line
// input in another code page than the program's.
class ConsoleDevice : public DeviceUnderTest {
  public:
    ConsoleDevice() {
        ::GetConsoleMode(input_, &inputMode_);
        // A command interpreter takes no resize records.
        ::SetConsoleMode(input_, (inputMode_ & ~static_cast<DWORD>(ENABLE_WINDOW_INPUT |
                                                                   ENABLE_VIRTUAL_TERMINAL_INPUT)) |
                                     lineModes);
        // Kept before the switch to 437, for the destructor to restore.
        codePage_ = ::GetConsoleOutputCP();
        ::SetConsoleOutputCP(437);
        // Taken after the changes above and before the device exists, so it describes what the
        // device finds, not what the test program was started with.
        found_ = modes();
        // Noted before the device is built, so anything its constructor writes counts as written.
        mark_ = cursor();
        device_ = std::make_unique<WindowsConsole>(input_, output_, nullptr, true, false);
    }
    ~ConsoleDevice() override {
        // The device must end first: were it to put back the modes it found after the calls below,
        // the test's setup would stay on the console.
        device_.reset();
        ::SetConsoleMode(input_, inputMode_);
        ::SetConsoleOutputCP(codePage_);
    }
    ConsoleDevice(const ConsoleDevice&) = delete;
    ConsoleDevice& operator=(const ConsoleDevice&) = delete;

    TerminalDevice& device() override { return *device_; }
    std::string written() override {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        ::GetConsoleScreenBufferInfo(output_, &info);
        const COORD now = info.dwCursorPosition;
        // Cells are counted along the rows. With 80 columns, going from column 70 of row 3 to
        // column 5 of row 4 gives 80 - 65 = 15: ten cells to the row's end and five on the next. A
        // cursor that moved back gives a negative count, read as no text.
        const int cells = (now.Y - mark_.Y) * info.dwSize.X + (now.X - mark_.X);
        std::string text(static_cast<std::size_t>(cells > 0 ? cells : 0), ' ');
        DWORD read = 0;
        if (!text.empty()) {
            ::ReadConsoleOutputCharacterA(output_, text.data(), static_cast<DWORD>(text.size()),
                                          mark_, &read);
        }
        // Drops the filler spaces beyond what was read; a failed read leaves the text empty.
        text.resize(read);
        mark_ = now;
        return text;
    }
    TerminalSize platformSize() override {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        ::GetConsoleScreenBufferInfo(output_, &info);
        // The window's edges are inclusive, hence the added one: top 0 and bottom 24 make 25 rows.
        // The screen buffer's own size can be larger.
        return {info.srWindow.Bottom - info.srWindow.Top + 1,
                info.srWindow.Right - info.srWindow.Left + 1};
    }
    std::optional<TerminalSize> sizeGiven() const override { return std::nullopt; }
    std::string modes() override {
        DWORD in = 0;
        DWORD out = 0;
        ::GetConsoleMode(input_, &in);
        ::GetConsoleMode(output_, &out);
        return "input " + std::to_string(in) + ", output " + std::to_string(out) + ", code page " +
               std::to_string(::GetConsoleOutputCP());
    }
    std::string foundModes() const override { return found_; }
    std::set<std::string> takenSequences() const override {
        return {"CSI m",    "CSI H",   "CSI G",   "CSI d",      "CSI A",      "CSI B",
                "CSI C",    "CSI D",   "CSI J",   "CSI K",      "CSI r",      "CSI S",
                "ESC M",    "ESC 7",   "ESC 8",   "CSI ?1049h", "CSI ?1049l", "CSI ?25h",
                "CSI ?25l", "CSI ?1h", "CSI ?1l", "ESC >",      "ESC (B"};
    }
    // Which consoles take escape sequences is known only by the device's own probe.
    bool takesEscapes() const override { return false; }

  private:
    COORD cursor() const {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        ::GetConsoleScreenBufferInfo(output_, &info);
        return info.dwCursorPosition;
    }

    // Standard handles belong to the process, so they are not closed here. Their initialisers run
    // before the constructor body, which uses both.
    HANDLE input_ = ::GetStdHandle(STD_INPUT_HANDLE);
    HANDLE output_ = ::GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD inputMode_ = 0;
    UINT codePage_ = 0;
    std::string found_;
    // Where the next written() starts reading; each call moves it to the cursor.
    COORD mark_{};
    std::unique_ptr<WindowsConsole> device_;
};

}  // namespace

// The size asked for is ignored, which is why sizeGiven() returns none.
std::unique_ptr<DeviceUnderTest> makeDeviceUnderTest(TerminalSize) {
    return std::make_unique<ConsoleDevice>();
}

}  // namespace vqr::test
