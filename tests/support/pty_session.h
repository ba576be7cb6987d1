#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/child_environment_posix.h"
#include "support/process_ending.h"
#include "support/program_run_posix.h"
#include "support/vterm_screen.h"

namespace vqr::test {

using namespace std::chrono_literals;

// A pseudo-terminal's program: its size is the options' rows and columns.
using PtyOptions = ProgramOptions;

// A program running in a pseudo-terminal whose output is shown on an emulated terminal of the
// same size. The program runs in its own foreground process group under a small session
// leader, as under a shell, so that job control (Ctrl-Z) works. Every wait has a timeout, which
// VQR_TEST_TIMEOUT_SCALE multiplies for a program under an emulator.
class PtySession {
  public:
    explicit PtySession(const PtyOptions& options);
    // Ends the program if it still runs.
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    // Types `bytes` on the keyboard.
    void send(std::string_view bytes);
    // Types as much of `bytes` as the program takes, showing what it writes meanwhile, until all
    // is typed, the program has ended or `timeout` has passed; how many bytes were typed.
    std::size_t sendWhileRunning(std::string_view bytes, std::chrono::milliseconds timeout);
    // Writes `bytes` to the terminal as another program sharing it would.
    void writeToTerminal(std::string_view bytes);
    // Shows `bytes` on the emulated terminal as the shell's screen before the run: called before
    // the first wait, they come before all the program has written.
    void showBeforeTheRun(std::string_view bytes);
    // Waits until `text` shows somewhere on the screen; false after the timeout.
    bool waitForText(std::string_view text, std::chrono::milliseconds timeout = 3s);
    // Waits until the screen satisfies `ready`; false after the timeout.
    bool waitFor(const std::function<bool(const VTermScreen&)>& ready,
                 std::chrono::milliseconds timeout = 3s);
    // Reads what the program wrote for `duration`, whatever it is.
    void pump(std::chrono::milliseconds duration);

    const VTermScreen& screen() const { return screen_; }
    std::string rowText(int row) const { return screen_.rowText(row); }
    std::string cellText(int row, int column, int count) const {
        return screen_.cellText(row, column, count);
    }
    int cellColor(int row, int column) const { return screen_.cellColor(row, column); }
    bool cellBackgroundIsBlack(int row, int column) const {
        return screen_.cellBackgroundIsBlack(row, column);
    }
    ScreenPosition cursor() const { return screen_.cursor(); }
    bool alternateScreen() const { return screen_.alternateScreen(); }
    // The screen the run drew on as it last showed it: the alternate screen as it was when the
    // program gave the shell's screen back (what came on the shell's screen after that is not
    // on it), or a terminal's one screen.
    const VTermScreen& runScreen() const { return runScreen_; }

    // Resizes the terminal; the program is told with SIGWINCH.
    void resize(int rows, int columns);
    // Sends `signal` to the program.
    void signal(int signal);
    // Makes the session leader's process group the terminal's foreground one, as a shell does
    // to run another job while the program is stopped; false when it did not happen in time.
    bool shellTakesTheTerminal();
    // Sets the terminal's settings, as another program that has the terminal would.
    void changeSettings(const termios& settings);
    // Waits until the program has stopped (after Ctrl-Z, say); false after the timeout.
    bool waitStopped(std::chrono::milliseconds timeout = 3s);
    // Waits for the end; StillRunning after the timeout.
    Ending waitExit(std::chrono::milliseconds timeout = 3s);

    // The terminal's settings now and before the program started.
    termios settings() const;
    termios settingsBefore() const { return before_; }
    // True when the terminal's settings are the same as before the program started.
    bool settingsUnchanged() const;
    // The CPU time the program used, known once it has ended.
    std::chrono::microseconds cpuTime() const { return used_.cpuTime; }
    // The most memory the program held at once, known once it has ended.
    long peakMemoryKb() const { return used_.peakMemoryKb; }
    // Everything the program wrote, as it came.
    const std::string& output() const { return output_; }

  private:
    bool readOnce(int timeoutMs);
    // Feeds the run's screen what came since the last call, leaving out what the program wrote
    // on the shell's screen.
    void feedOneScreen();

    VTermScreen screen_;
    VTermScreen runScreen_;
    std::size_t oneScreenFed_ = 0;
    bool onShellScreen_ = false;
    int master_ = -1;
    int slave_ = -1;
    pid_t leader_ = -1;
    pid_t program_ = -1;
    termios before_{};
    Ending ending_;
    ResourceUse used_;
    std::string output_;
};

// Whether two terminal settings agree in every flag and control character.
bool sameSettings(const termios& a, const termios& b);

// Everything that can be read from `fd` (a pseudo-terminal's master side) until it stays
// silent for `quietMs`.
std::string readUntilQuiet(int fd, int quietMs = 50);

}  // namespace vqr::test
