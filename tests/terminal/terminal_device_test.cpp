// What every platform's terminal device keeps for the terminal session, run against the device of
// the system the tests run on: the POSIX terminal over a pseudo-terminal, the Windows console
// device over the tests' console.
#include "terminal/terminal_device.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/device_under_test.h"
#include "support/platform_skips.h"
#include "terminal/mode_sequences.h"

namespace vqr {
namespace {

// Two unlike numbers, neither of them a usual default, so that swapped or assumed dimensions do
// not pass.
constexpr TerminalSize sizeGiven{37, 91};

class EveryTerminalDevice : public testing::Test {
  protected:
    // Has to be declared before `device`: members are initialised in order, and the reference is
    // fetched through this pointer. GoogleTest builds a new fixture for each test, so a terminal
    // given back in one test is not used by the next.
    std::unique_ptr<test::DeviceUnderTest> terminal = test::makeDeviceUnderTest(sizeGiven);
    TerminalDevice& device = terminal->device();
};

TEST_F(EveryTerminalDevice, WritesTheBytesOnTheTerminal) {
    terminal->written();
    EXPECT_EQ(device.write("the device writes"), 0);
    // Looks for the text within the output and leaves room for other bytes around it.
    EXPECT_NE(terminal->written().find("the device writes"), std::string::npos);
}

TEST_F(EveryTerminalDevice, SaysTheWindowsSizeAsThePlatformDoes) {
    const TerminalSize shown = terminal->platformSize();
    EXPECT_EQ(device.size(), shown);
    const std::optional<TerminalSize> given = terminal->sizeGiven();
    // Comes after the first comparison, so that even a console the test cannot size has its answer
    // checked against the platform's.
    VQR_SKIP_WHERE(!given, "the test's console has whatever size its terminal gives it");
    EXPECT_EQ(shown, *given) << "the terminal as the test sized it";
}

TEST_F(EveryTerminalDevice, TakesTheKeyboardAndHandsItOverAsFound) {
    const std::string running = terminal->modes();
    // Without this difference the comparisons below would also pass for a device that never
    // touched the modes.
    EXPECT_NE(running, terminal->foundModes()) << "the keyboard is raw while the program runs";
    device.handOver();
    EXPECT_EQ(terminal->modes(), terminal->foundModes());
    device.takeBack();
    EXPECT_EQ(terminal->modes(), running);
    device.handOver();
    // A device that saved the current modes at each handover would here store the found modes as
    // the running ones, and the takeBack below would leave the keyboard as found.
    device.handOver();
    EXPECT_EQ(terminal->modes(), terminal->foundModes()) << "handed over twice";
    device.takeBack();
    EXPECT_EQ(terminal->modes(), running);
}

TEST_F(EveryTerminalDevice, GivesTheTerminalBackWithTheModesAsFound) {
    EXPECT_EQ(device.giveBack("the hand-back"), 0);
    EXPECT_EQ(terminal->modes(), terminal->foundModes());
}

TEST_F(EveryTerminalDevice, GivesTheTerminalBackWithTheHandBackShown) {
    VQR_SKIP_WHERE(device.cellConsole() != nullptr,
                   "a console drawn cell by cell shows the window saved at the start again, over "
                   "the hand-back");
    terminal->written();
    EXPECT_EQ(device.giveBack("the hand-back"), 0);
    EXPECT_NE(terminal->written().find("the hand-back"), std::string::npos);
}

TEST_F(EveryTerminalDevice, GivesTheTerminalBackAfterAHandOver) {
    device.handOver();
    EXPECT_EQ(device.giveBack(""), 0);
    EXPECT_EQ(terminal->modes(), terminal->foundModes());
}

// Each escape sequence in `bytes` by its kind: "CSI " and its final byte, with its parameters
// where it sets or resets a mode (h, l) or asks a report (n); "ESC " and what follows; SI.
std::vector<std::string> escapeForms(std::string_view bytes) {
    std::vector<std::string> forms;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] == '\x0f') {
            forms.emplace_back("SI");
        } else if (bytes[at] == '\x1b' && at + 1 < bytes.size() && bytes[at + 1] == '[') {
            std::size_t end = at + 2;
            // Parameters and intermediates lie below 0x40, and the first byte from 0x40 to 0x7e
            // ends the sequence.
            while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7e)) {
                ++end;
            }
            // Listed as a form of its own, so that a sequence cut off at the end is compared like
            // the others and not passed over.
            if (end == bytes.size()) {
                forms.emplace_back("unfinished CSI");
                break;
            }
            const char final = bytes[end];
            const bool keepsParameters = final == 'h' || final == 'l' || final == 'n';
            forms.push_back("CSI " +
                            (keepsParameters ? std::string(bytes.substr(at + 2, end - at - 2))
                                             : std::string()) +
                            final);
            // Leaves `at` on the final byte, and the loop's own step goes on to the byte after it.
            at = end;
        } else if (bytes[at] == '\x1b' && at + 1 < bytes.size()) {
            // Choosing a character set takes one more byte: "\x1b(B" is the single form "ESC (B",
            // and without this case the B would be left over as text.
            const bool designates = bytes[at + 1] == '(' && at + 2 < bytes.size();
            forms.push_back("ESC " + std::string(bytes.substr(at + 1, designates ? 2 : 1)));
            at += designates ? 2 : 1;
        }
    }
    return forms;
}

TEST_F(EveryTerminalDevice, TakesEverySequenceTheSessionWritesForAReport) {
    const SequenceSet set = device.sequences();
    // Goes through the colour, screen and resume choices, since each can bring in other sequences:
    // six strings here and six for each colour setting, 18 in all.
    std::vector<std::string> written = {
        std::string(takeOverSequence(set)), std::string(enterAlternateSequence()),
        std::string(modeResets(set)),       takeBackSequence(set),
        resumeSequence(true, set),          resumeSequence(false, set)};
    for (const bool color : {true, false}) {
        written.push_back(handOverSequence(color, set));
        written.push_back(restoreSequence(color, true, set));
        written.push_back(restoreSequence(color, false, set));
        for (const ShownScreen shown :
             {ShownScreen::Main, ShownScreen::Alternate, ShownScreen::Unknown}) {
            written.push_back(handBackSequence(color, shown, set));
        }
    }
    const std::set<std::string> taken = terminal->takenSequences();
    for (const std::string& bytes : written) {
        for (const std::string& form : escapeForms(bytes)) {
            // The match is by exact spelling, so the set from the test's terminal has to name its
            // forms as escapeForms does.
            EXPECT_TRUE(taken.contains(form)) << form << " is not one the terminal takes";
        }
    }
}

TEST_F(EveryTerminalDevice, DrawsNoCellsItselfWhereTheTerminalTakesEscapes) {
    VQR_SKIP_WHERE(!terminal->takesEscapes(),
                   "whether this console takes escape sequences only the device's probe knows");
    // A cell console is for drawing without escape sequences, so a terminal that takes them must
    // not offer one.
    EXPECT_EQ(device.cellConsole(), nullptr);
}

}  // namespace
}  // namespace vqr
