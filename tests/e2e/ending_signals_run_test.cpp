#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "support/diagnostic_texts.h"
#include "support/league_files.h"
#include "support/platform_skips.h"
#include "support/pty_session.h"
#include "support/spawned_run.h"
#include "support/temp_dir.h"
#include "support/terminal_modes.h"
#include "support/trap_run.h"

namespace vqr {
namespace {

using namespace std::chrono_literals;
using test::Ending;
using test::PtyOptions;
using test::PtySession;
using test::VTermScreen;

constexpr int rows = 60;
constexpr int columns = 100;
const std::set<std::string> workFiles = {"PLANNET.TXT", "PLANREG.TXT", "PLANSCR.TXT",
                                         "ANETPLY.TXT"};

// Two pages: the run waits for a key before planet 41, with its four work files written and
// the report on the alternate screen of a terminal larger than it.
struct SignalRun : testing::Test {
    SignalRun() { test::writeLeague(folder, test::madeUpPlanets(41)); }
    PtyOptions options() const {
        PtyOptions o;
        o.rows = rows;
        o.columns = columns;
        o.directory = folder.path();
        return o;
    }
    bool holdsEveryWorkFile() const {
        std::set<std::string> present;
        for (const std::string& name : workFiles) {
            if (std::filesystem::exists(folder.path() / name)) {
                present.insert(name);
            }
        }
        return present == workFiles;
    }
    test::TempDir folder;
};

// The first page is drawn (planet 40 on row 43) and its key wait has begun.
bool atThePageWait(const VTermScreen& screen) {
    return screen.alternateScreen() && !screen.rowText(43).empty();
}

struct SignalCase {
    const char* what;
    int signal;
    const char* keys = "";  // typed to raise it, when not sent
};
void PrintTo(const SignalCase& c, std::ostream* out) {
    *out << c.what;
}

class EndingSignal : public SignalRun, public testing::WithParamInterface<SignalCase> {};

// Whatever signal ends the run, the terminal is as it was (its settings, and every mode a
// shell relies on) and the league folder holds exactly what it held before, byte for byte;
// the program ends by the signal itself, as its default action would end it.
TEST_P(EndingSignal, GivesTheTerminalBackRemovesTheWorkFilesAndEndsByTheSignal) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    const SignalCase& c = GetParam();
    VQR_SKIP_WHERE(test::programRunsUnder(test::Emulator::Qemu) && c.signal == SIGRTMIN,
                   test::skip::qemuKeepsRealTimeSignals);
    const auto before = test::folderFiles(folder);
    PtySession session(options());
    ASSERT_TRUE(session.waitFor(atThePageWait, test::screenWait));
    ASSERT_TRUE(holdsEveryWorkFile());
    if (*c.keys != '\0') {
        session.send(c.keys);
    } else {
        session.signal(c.signal);
    }
    EXPECT_EQ(session.waitExit(test::screenWait), Ending::killedBy(c.signal));
    EXPECT_TRUE(session.settingsUnchanged());
    EXPECT_EQ(test::oddModesAfter(session.output(), rows, columns), "");
    EXPECT_EQ(test::folderFiles(folder), before);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, EndingSignal,
    testing::Values(SignalCase{"SIGHUP", SIGHUP}, SignalCase{"SIGINT", SIGINT},
                    SignalCase{"CtrlC", SIGINT, "\x03"}, SignalCase{"SIGQUIT", SIGQUIT},
                    SignalCase{"CtrlBackslash", SIGQUIT, "\x1c"}, SignalCase{"SIGILL", SIGILL},
                    SignalCase{"SIGTRAP", SIGTRAP}, SignalCase{"SIGABRT", SIGABRT},
                    SignalCase{"SIGBUS", SIGBUS}, SignalCase{"SIGFPE", SIGFPE},
                    SignalCase{"SIGUSR1", SIGUSR1}, SignalCase{"SIGSEGV", SIGSEGV},
                    SignalCase{"SIGUSR2", SIGUSR2}, SignalCase{"SIGPIPE", SIGPIPE},
                    SignalCase{"SIGALRM", SIGALRM}, SignalCase{"SIGTERM", SIGTERM},
                    SignalCase{"SIGSTKFLT", SIGSTKFLT}, SignalCase{"SIGXCPU", SIGXCPU},
                    SignalCase{"SIGVTALRM", SIGVTALRM}, SignalCase{"SIGPROF", SIGPROF},
                    SignalCase{"SIGIO", SIGIO}, SignalCase{"SIGPWR", SIGPWR},
                    SignalCase{"SIGSYS", SIGSYS}, SignalCase{"SIGRTMIN", SIGRTMIN},
                    SignalCase{"SIGRTMAX", SIGRTMAX}),
    [](const testing::TestParamInfo<SignalCase>& param) { return std::string(param.param.what); });

// A work file that was there before the run is the user's (or an earlier run's): the run
// rewrites it, but a signal does not take it away.
TEST_F(SignalRun, AWorkFileFoundThereStays) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    folder.write("PLANREG.TXT", "an earlier run's lines\r\n");
    const std::set<std::string> before = test::filesIn(folder.path());
    PtySession session(options());
    ASSERT_TRUE(session.waitFor(atThePageWait, test::screenWait));
    ASSERT_TRUE(holdsEveryWorkFile());
    session.signal(SIGTERM);
    EXPECT_EQ(session.waitExit(test::screenWait), Ending::killedBy(SIGTERM));
    EXPECT_EQ(test::filesIn(folder.path()), before);
}

// With standard output a pipe whose reader has gone, the first page's write raises SIGPIPE
// while the work files are there: they go, and the program ends as a SIGPIPE death, without a
// word (the reader that went away wanted no more).
TEST_F(SignalRun, AReaderThatWentAwayEndsThePlainRunAsASigpipeDeath) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    const auto before = test::folderFiles(folder);
    std::array<int, 2> pipe{};
    ASSERT_EQ(::pipe2(pipe.data(), O_CLOEXEC), 0);
    ::close(pipe[0]);
    test::SpawnedRun run(folder, -1, pipe[1]);
    ::close(pipe[1]);
    EXPECT_EQ(run.wait(test::screenWait), Ending::killedBy(SIGPIPE));
    EXPECT_EQ(test::folderFiles(folder), before);
}

// Past the file size limit (`ulimit -f 1`) a work file's write fails as on a full disk: the
// error trap shows error 61 and ends the program, which is not killed by SIGXFSZ; the work
// file written so far stays, as after any failure of the extraction.
TEST_F(SignalRun, AFileSizeLimitIsAFullDisk) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    PtyOptions o = options();
    o.fileSizeLimit = 1024;
    const auto before = test::folderFiles(folder);
    PtySession session(o);
    const Ending ending = session.waitExit(test::screenWait);
    EXPECT_EQ(ending.kind, Ending::Kind::Exited) << "its status is the error trap's";
    EXPECT_TRUE(session.runScreen().contains(test::diagnostic::unknownError(61)));
    EXPECT_TRUE(session.settingsUnchanged());
    EXPECT_EQ(test::oddModesAfter(session.output(), rows, columns), "");
    auto expected = before;
    expected["PLANNET.TXT"] = folder.read("PLANNET.TXT");
    EXPECT_EQ(test::folderFiles(folder), expected);
    EXPECT_EQ(expected["PLANNET.TXT"].size(), 1024u);
}

}  // namespace
}  // namespace vqr
