#include "terminal/terminal_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/scripted_backend.h"

namespace vqr {
namespace {

// A device that keeps all that is written to it, of the size given, with the cursor left on the
// last row by another program, and one resize to repaint for.
class RecordingDevice : public TerminalDevice {
  public:
    RecordingDevice(std::string& written, SequenceSet set) : written_(written), set_(set) {}

    int write(std::string_view bytes) override {
        written_ += bytes;
        return 0;
    }
    std::string writeFailure(int) const override { return "refused"; }
    TerminalSize size() override { return {60, 100}; }
    bool makeRoomForReport() override { return false; }
    bool giveSizeBack() override { return false; }
    void handOver() override {}
    void takeBack() override {}
    std::optional<CursorPlace> cursorPlace() override { return CursorPlace{60, 7}; }
    bool takeRepaintRequest() override { return std::exchange(resized_, false); }
    void armEnding(const std::array<std::string, 3>& handBack,
                   const std::array<std::string, 3>& resume) override {
        for (const std::string& bytes : handBack) {
            written_ += bytes;
        }
        for (const std::string& bytes : resume) {
            written_ += bytes;
        }
    }
    void noteShown(ShownScreen) override {}
    int giveBack(std::string_view handBack) override { return write(handBack); }
    SequenceSet sequences() const override { return set_; }
    CellConsole* cellConsole() override { return nullptr; }

    void resize() { resized_ = true; }

  private:
    std::string& written_;
    SequenceSet set_;
    bool resized_ = false;
};

// The escape sequences and control bytes in `bytes` that the Windows console does not document
// for its virtual-terminal processing.
std::vector<std::string> undocumentedOnWindows(const std::string& bytes) {
    static const std::string csiFinals = "ABCDEFGdHfJKSTmrsu@PXLMnc";
    static const std::vector<std::string> privateModes = {"?25", "?1", "?1049", "?12", "?3"};
    static const std::vector<std::string> escapes = {"M", "7", "8", "=", ">", "(B", "(0", "H"};
    std::vector<std::string> found;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte != 0x1b) {
            if (byte < 0x20 && byte != '\r' && byte != '\b' && byte != '\n') {
                found.push_back(std::string(1, bytes[at]));
            }
            continue;
        }
        if (at + 1 < bytes.size() && bytes[at + 1] == '[') {
            std::size_t end = at + 2;
            while (end < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[end])) ||
                                          bytes[end] == ';' || bytes[end] == '?')) {
                ++end;
            }
            const std::string parameters = bytes.substr(at + 2, end - at - 2);
            const char final = end < bytes.size() ? bytes[end] : '\0';
            const bool privateMode = !parameters.empty() && parameters[0] == '?';
            const bool known = privateMode ? (final == 'h' || final == 'l') &&
                                                 std::find(privateModes.begin(), privateModes.end(),
                                                           parameters) != privateModes.end()
                                           : csiFinals.find(final) != std::string::npos;
            if (!known) {
                found.push_back(bytes.substr(at, end + 1 - at));
            }
            at = end;
            continue;
        }
        std::string sequence = bytes.substr(at + 1, bytes[at + 1] == '(' ? 2 : 1);
        if (std::find(escapes.begin(), escapes.end(), sequence) == escapes.end()) {
            found.push_back("\x1b" + sequence);
        }
        at += sequence.size();
    }
    return found;
}

// All that a whole run sends: taking the terminal over, start-up text, the report mode with its
// scrolls and cursor moves, a repaint after a resize, a hand-over to the companion and the take-
// back with its scroll, the end, and the hand-backs and resumes of endings.
std::string wholeRun(SequenceSet set) {
    std::string written;
    auto device = std::make_unique<RecordingDevice>(written, set);
    RecordingDevice& recording = *device;
    TerminalSession session(std::move(device), {});
    test::ScriptedBackend keys;
    test::FixedClock clock;
    Console console(session, keys, clock, &session);
    console.clearScreen();
    console.writeText("start-up");
    console.endLine();
    console.selectTextMode();
    for (int row = 1; row <= 60; ++row) {
        console.setColor(row % 16);
        console.tabTo(row % 7 + 1);
        console.writeText("row " + std::to_string(row));
        console.endLine();
        if (row % 9 == 0) {
            console.flush();
        }
    }
    console.moveCursor(12, 40);
    console.writeText("x");
    console.moveCursor(13, 1);
    console.writeText("y");
    console.flush();
    recording.resize();
    console.flush();
    console.beforeChildProcess();
    console.afterChildProcess();
    console.writeText("after the companion");
    console.flush();
    console.restoreStartupMode();
    console.finish();
    return written;
}

TEST(TerminalSession, WritesToAWindowsConsoleOnlyTheSequencesItDocuments) {
    EXPECT_EQ(undocumentedOnWindows(wholeRun(SequenceSet::WindowsConsole)),
              std::vector<std::string>{});
}

// The same run on an xterm takes its shorter moves and its own modes, which a Windows console
// does not document.
TEST(TerminalSession, WritesToAnXtermItsOwnSequencesToo) {
    const std::vector<std::string> xterm = undocumentedOnWindows(wholeRun(SequenceSet::Xterm));
    for (const std::string sequence : {"\x1b"
                                       "E",
                                       "\x1b[?7l", "\x1b[?1000l", "\x1b[4l"}) {
        EXPECT_NE(std::find(xterm.begin(), xterm.end(), sequence), xterm.end()) << sequence;
    }
}

}  // namespace
}  // namespace vqr
