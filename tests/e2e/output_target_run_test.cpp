#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support/error_lines.h"
#include "support/league_files.h"
#include "support/platform_skips.h"
#include "support/program_run_posix.h"
#include "support/spawned_run.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::Ending;
using test::ProgramResult;
using test::TempDir;

// What is written into the FIFO `path` until its writer closes it (15 s at most: a FIFO that is
// never opened for writing, or that was replaced, ends the wait).
std::string readFifo(const fs::path& path) {
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return bytes;
    }
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    std::array<char, 4096> buffer{};
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0) {
            continue;
        }
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got > 0) {
            bytes.append(buffer.data(), static_cast<std::size_t>(got));
        } else if ((ready.revents & POLLHUP) != 0) {
            break;  // the writer has come and gone
        }
    }
    ::close(fd);
    return bytes;
}

struct stat statusOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

// Keys that the test gives when it wants: the write end of a pipe that is the program's input.
class KeyPipe {
  public:
    KeyPipe() { EXPECT_EQ(::pipe2(ends_.data(), O_CLOEXEC), 0); }
    ~KeyPipe() {
        ::close(ends_[0]);
        close();
    }
    KeyPipe(const KeyPipe&) = delete;
    KeyPipe& operator=(const KeyPipe&) = delete;
    int input() const { return ends_[0]; }
    // The end of the keys: every wait ends at once from now on.
    void close() {
        if (ends_[1] >= 0) {
            ::close(ends_[1]);
            ends_[1] = -1;
        }
    }

  private:
    std::array<int, 2> ends_{-1, -1};
};

// A league of two pages: a run whose keys come from a pipe waits before the second, its four
// work files written and its report's temporary file made; the bulletins go to another folder.
struct OutputTarget : testing::Test {
    OutputTarget() { test::writeLeague(league, test::madeUpPlanets(41)); }
    ProgramResult run(const std::string& output, const std::string& format = "--format=ansi") {
        return test::runProgram(league.path(), {format, "--output=" + output});
    }
    // The report as standard output has it.
    std::string report(const std::string& format = "--format=ansi") {
        return test::runProgram(league.path(), {format}).output;
    }
    // A run in the league with `arguments`, started with `input` and `output` as its standard
    // input and output (-1: /dev/null).
    test::ProgramOptions started(std::vector<std::string> arguments, int input,
                                 int output = -1) const {
        test::ProgramOptions options;
        options.arguments = std::move(arguments);
        options.directory = league.path();
        options.input = input;
        options.output = output;
        return options;
    }
    // Waits until `folder` holds more entries than `count`: the run's temporary file is there.
    static bool gainsAnEntry(const TempDir& folder, std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (test::folderFiles(folder).size() > count) {
                return true;
            }
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }
    TempDir league;
    TempDir board;
};

// A FIFO is written into, as `> FIFO` would write into it, and stays a FIFO.
TEST_F(OutputTarget, AFifoIsWrittenIntoAndStaysOne) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    const fs::path fifo = board.path() / "bulletin.pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::future<std::string> read = std::async(std::launch::async, [&] { return readFifo(fifo); });
    const ProgramResult written = run(fifo.string());
    EXPECT_EQ(written.status, 0) << written.errors;
    ASSERT_EQ(read.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(read.get(), report());
    EXPECT_TRUE(S_ISFIFO(statusOf(fifo).st_mode));
    EXPECT_EQ(test::folderFiles(board).size(), 1u);
}

// The name of standard output's descriptor (where /dev/stdout leads) is standard output itself:
// a pipe, or a file it was redirected to, which is then written at its place as `>>` asked.
TEST_F(OutputTarget, StandardOutputByNameIsStandardOutput) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    const ProgramResult written = run("/proc/self/fd/1", "--format=text");
    EXPECT_EQ(written.status, 0) << written.errors;
    EXPECT_EQ(written.output, report("--format=text"));

    const fs::path log = board.write("nightly.log", "last night's report\n");
    const int appended = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(appended, 0);
    test::SpawnedRun redirected(started({"--output=/proc/self/fd/1"}, -1, appended));
    ::close(appended);
    EXPECT_EQ(redirected.wait(10s), Ending::exited(0));
    EXPECT_EQ(board.read("nightly.log"), "last night's report\n" + report("--format=text"));
    EXPECT_EQ(test::folderFiles(board).size(), 1u);
}

// A device stays the device it was, whether named directly (only root may make one) or through
// a link, which stays a link.
TEST_F(OutputTarget, ADeviceStaysADevice) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    const fs::path link = board.path() / "null";
    fs::create_symlink("/dev/null", link);
    EXPECT_EQ(run(link.string()).status, 0);
    EXPECT_EQ(fs::read_symlink(link), "/dev/null");
    EXPECT_TRUE(S_ISCHR(statusOf("/dev/null").st_mode));

    const fs::path device = board.path() / "zero";
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0) {
        GTEST_SKIP() << "only root may make a device node";
    }
    const ProgramResult written = run(device.string());
    EXPECT_EQ(written.status, 0) << written.errors;
    const struct stat status = statusOf(device);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    EXPECT_EQ(status.st_rdev, makedev(1, 5));
}

struct LinkCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // name in the board, its target
    std::string named;                                       // the link the run is given
    std::string replaced;                                    // the file that gets the report
};
void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << c.what;
}

class LinkedTarget : public OutputTarget, public testing::WithParamInterface<LinkCase> {};

// A symbolic link stays as it was; the file it leads to gets the report, and no file is left
// beside either.
TEST_P(LinkedTarget, StaysALinkAndTheFileItLeadsToIsReplaced) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    board.write("files/old.ans", "yesterday's bulletin");
    for (const auto& [name, target] : GetParam().links) {
        fs::create_symlink(target, board.path() / name);
    }
    const auto filesBefore = test::folderFiles(board).size();
    const ProgramResult written = run((board.path() / GetParam().named).string());
    EXPECT_EQ(written.status, 0) << written.errors;
    for (const auto& [name, target] : GetParam().links) {
        EXPECT_TRUE(fs::is_symlink(board.path() / name)) << name;
        EXPECT_EQ(fs::read_symlink(board.path() / name), target) << name;
    }
    EXPECT_EQ(board.read(GetParam().replaced), report());
    EXPECT_EQ(test::folderFiles(board).size(), filesBefore);
    std::size_t inFiles = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(board.path() / "files")) {
        ++inFiles;
    }
    EXPECT_EQ(inFiles, GetParam().replaced == "files/old.ans" ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkedTarget,
    testing::Values(
        LinkCase{"a relative link", {{"today.ans", "files/old.ans"}}, "today.ans", "files/old.ans"},
        LinkCase{"a chain of two links",
                 {{"hop.ans", "files/../next.ans"}, {"next.ans", "files/old.ans"}},
                 "hop.ans",
                 "files/old.ans"},
        LinkCase{"a link to a file still to be made",
                 {{"today.ans", "files/new.ans"}},
                 "today.ans",
                 "files/new.ans"}));

// A replaced file keeps its permission bits, without set-user or set-group-ID; a new one gets
// what a redirection would give it.
TEST_F(OutputTarget, AReplacedFileKeepsItsPermissionBits) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    for (const mode_t mode : {0600u, 0640u, 0444u, 0755u, 04755u, 02750u}) {
        SCOPED_TRACE(mode);
        const fs::path file = board.write("kept.ans", "yesterday's bulletin");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        EXPECT_EQ(run(file.string()).status, 0);
        EXPECT_EQ(statusOf(file).st_mode & 07777, mode & 0777);
        EXPECT_EQ(board.read("kept.ans"), report());
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    EXPECT_EQ(run((board.path() / "new.ans").string()).status, 0);
    EXPECT_EQ(statusOf(board.path() / "new.ans").st_mode & 07777, 0666u & ~mask);
}

TEST_F(OutputTarget, AReplacedFileKeepsItsOwnerWhereTheRunMayGiveIt) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    const fs::path file = board.write("kept.ans", "yesterday's bulletin");
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    ASSERT_EQ(::chown(file.c_str(), 4321, 8765), 0);
    EXPECT_EQ(run(file.string()).status, 0);
    const struct stat status = statusOf(file);
    EXPECT_EQ(status.st_uid, 4321u);
    EXPECT_EQ(status.st_gid, 8765u);
    EXPECT_EQ(board.read("kept.ans"), report());
}

// What cannot be written is refused before the run, by the absolute path of the file that the
// name leads to.
TEST_F(OutputTarget, ARefusalNamesTheFileByItsAbsolutePath) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    fs::create_symlink("gone/out.ans", board.path() / "away.ans");
    fs::create_directory(board.path() / "folder.ans");
    struct Case {
        std::string output;
        std::string said;
    };
    const std::vector<Case> cases = {
        {"missing/out.ans",
         league.withPathFor("{}/missing/out.ans: No such file or directory", "{}")},
        {(board.path() / "away.ans").string(),
         board.withPathFor("{}/gone/out.ans: No such file or directory", "{}")},
        {(board.path() / "folder.ans").string(),
         board.withPathFor("{}/folder.ans: Is a directory", "{}")},
    };
    const auto before = test::folderFiles(board);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        const ProgramResult refused = run(c.output);
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(test::joinedErrorLines(refused.errors), "vqrinfo: cannot write " + c.said + "\n");
        EXPECT_EQ(test::folderFiles(league).count("PLANNET.TXT"), 0u) << "the run did not start";
    }
    EXPECT_EQ(test::folderFiles(board), before);
}

// A target that something else took the place of while the run went on is left to it.
TEST_F(OutputTarget, AFileThatBecameAFolderDuringTheRunIsLeftAsItIs) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    board.write("out.ans", "yesterday's bulletin");
    const fs::path target = board.path() / "out.ans";
    KeyPipe keys;
    test::SpawnedRun running(
        started({"--format=ansi", "--output=" + target.string()}, keys.input()));
    ASSERT_TRUE(gainsAnEntry(board, 1));
    fs::remove(target);
    fs::create_directory(target);
    keys.close();
    EXPECT_EQ(running.wait(10s), Ending::exited(1));
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(test::folderFiles(board).size(), 1u) << "the temporary file is gone";
}

struct RivalCase {
    const char* what;
    bool sameLeague;  // the second run waits for the first's league and gives up
};
void PrintTo(const RivalCase& c, std::ostream* out) {
    *out << c.what;
}

class RivalRuns : public OutputTarget, public testing::WithParamInterface<RivalCase> {};

// A second run with the same --output, started while the first waits for a key, fails; the
// first then replaces the file with its own report, and each status says how it ended.
TEST_P(RivalRuns, EachRunPublishesOnlyItsOwnReportAndTellsTheTruth) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    TempDir broken;
    test::writeLeague(broken, test::madeUpPlanets(3));
    fs::remove(broken.path() / "SCORE.LST");
    const std::string expected = report();
    const fs::path target = board.write("out.ans", "yesterday's bulletin");
    const std::vector<std::string> arguments = {"--format=ansi", "--output=" + target.string()};

    KeyPipe keys;
    test::SpawnedRun first(started(arguments, keys.input()));
    ASSERT_TRUE(gainsAnEntry(board, 1));
    const ProgramResult second =
        test::runProgram(GetParam().sameLeague ? league.path() : broken.path(), arguments);
    EXPECT_EQ(second.status, 1) << second.errors;
    EXPECT_EQ(board.read("out.ans"), "yesterday's bulletin");
    keys.close();
    EXPECT_EQ(first.wait(10s), Ending::exited(0));
    EXPECT_EQ(board.read("out.ans"), expected);
    EXPECT_EQ(test::folderFiles(board).size(), 1u) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Rivals, RivalRuns,
                         testing::Values(RivalCase{"in a league that fails", false},
                                         RivalCase{"in the league the first holds", true}));

struct LeagueFileCase {
    const char* what;
    std::string output;  // in the league folder; "{board}" for the other folder
    std::string named;   // the file the refusal names, in the league folder or "{board}"
    std::string why;
};
void PrintTo(const LeagueFileCase& c, std::ostream* out) {
    *out << c.what;
}

class LeagueFileOutput : public OutputTarget, public testing::WithParamInterface<LeagueFileCase> {
  protected:
    std::string inFolders(std::string text) const {
        if (text.starts_with("{board}")) {
            return board.withPathFor(text, "{board}");
        }
        if (text.starts_with("{league}")) {
            return league.withPathFor(text, "{league}");
        }
        return league.withPathFor("{}/" + text, "{}");
    }
};

// The league's own files are never the output, whatever name leads to them: the run is refused
// and every file stays as it was.
TEST_P(LeagueFileOutput, IsRefusedAndLeavesEveryFileAsItWas) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    fs::create_symlink(league.path() / "VANTALLY.DAT", board.path() / "config.ans");
    fs::create_hard_link(league.path() / "SCORE.LST", board.path() / "score.ans");
    const auto leagueBefore = test::folderFiles(league);
    const auto boardBefore = test::folderFiles(board);
    const ProgramResult refused = run(inFolders(GetParam().output));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(
        test::joinedErrorLines(refused.errors),
        "vqrinfo: cannot write " + inFolders(GetParam().named) + ": " + GetParam().why + "\n");
    EXPECT_EQ(test::folderFiles(league), leagueBefore);
    EXPECT_EQ(test::folderFiles(board), boardBefore);
}

INSTANTIATE_TEST_SUITE_P(
    LeagueFiles, LeagueFileOutput,
    testing::Values(LeagueFileCase{"the configuration", "VANTALLY.DAT", "VANTALLY.DAT",
                                   "it is the league's configuration"},
                    LeagueFileCase{"the configuration through a link", "{board}/config.ans",
                                   "VANTALLY.DAT", "it is the league's configuration"},
                    LeagueFileCase{"a standings file by a second name", "{board}/score.ans",
                                   "{board}/score.ans",
                                   "it is the standings file that line 1 of VANTALLY.DAT names"},
                    LeagueFileCase{"a standings file by another path", "./NETWORTH.LST",
                                   "NETWORTH.LST",
                                   "it is the standings file that line 4 of VANTALLY.DAT names"},
                    LeagueFileCase{"a work file still to be made", "PLANNET.TXT", "PLANNET.TXT",
                                   "it is one of the league's work files"},
                    LeagueFileCase{"a work file by its absolute path", "{league}/ANETPLY.TXT",
                                   "ANETPLY.TXT", "it is one of the league's work files"}));

struct EndingCase {
    const char* what;
    int signal;
};
void PrintTo(const EndingCase& c, std::ostream* out) {
    *out << c.what;
}

class EndedRun : public OutputTarget, public testing::WithParamInterface<EndingCase> {};

// A run ended by a signal leaves the output as it was and no temporary file beside it.
TEST_P(EndedRun, LeavesNoTemporaryFileBehind) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    board.write("out.ans", "yesterday's bulletin");
    const auto boardBefore = test::folderFiles(board);
    const auto leagueBefore = test::folderFiles(league);
    KeyPipe keys;
    test::SpawnedRun running(started(
        {"--format=ansi", "--output=" + (board.path() / "out.ans").string()}, keys.input()));
    ASSERT_TRUE(gainsAnEntry(board, 1));
    ASSERT_TRUE(gainsAnEntry(league, leagueBefore.size())) << "the run writes its work files";
    ::kill(running.pid(), GetParam().signal);
    EXPECT_EQ(running.wait(10s), Ending::killedBy(GetParam().signal));
    EXPECT_EQ(test::folderFiles(board), boardBefore);
    EXPECT_EQ(test::folderFiles(league), leagueBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, EndedRun,
    testing::Values(EndingCase{"SIGTERM", SIGTERM}, EndingCase{"SIGHUP", SIGHUP},
                    EndingCase{"SIGUSR1", SIGUSR1}, EndingCase{"SIGALRM", SIGALRM}),
    [](const testing::TestParamInfo<EndingCase>& shown) { return std::string(shown.param.what); });

// An output that refuses the report is named by its own path in every format, not called
// standard output.
TEST_F(OutputTarget, AFailingOutputIsNamed) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    const fs::path full = board.path() / "full";
    fs::create_symlink("/dev/full", full);
    const std::map<std::string, std::string> said = {
        {"--format=text", "vqrinfo: /dev/full could not be written (no space left on device)\n"},
        {"--format=ansi",
         "vqrinfo: the report could not be written whole to /dev/full (no space left on device)\n"},
        {"--format=html",
         "vqrinfo: the report could not be written whole to /dev/full (no space left on device)\n"},
    };
    for (const auto& [format, line] : said) {
        SCOPED_TRACE(format);
        const ProgramResult failed = run(full.string(), format);
        EXPECT_EQ(failed.status, 1);
        EXPECT_EQ(test::joinedErrorLines(failed.errors), line);
        EXPECT_TRUE(fs::is_symlink(full));
    }
}

}  // namespace
}  // namespace vqr
