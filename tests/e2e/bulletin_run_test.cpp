#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/ansi_replay.h"
#include "support/bulletin_leagues.h"
#include "support/error_lines.h"
#include "support/league_files.h"
#include "support/local_date.h"
#include "support/platform_skips.h"
#include "support/program_run_posix.h"
#include "support/pty_session.h"
#include "support/screen_snapshot.h"
#include "support/temp_dir.h"
#include "support/vterm_snapshot.h"

namespace vqr {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::AnsiReplay;
using test::BulletinLeague;
using test::ProgramResult;
using test::ScreenSnapshot;
using test::TempDir;

// Today as a SAUCE record gives it: "YYYYMMDD".
std::string sauceToday() {
    const std::string shown = test::todayAsShown();  // MM-DD-YYYY
    return shown.substr(6, 4) + shown.substr(0, 2) + shown.substr(3, 2);
}

unsigned littleEndian(const std::string& bytes, std::size_t at, int count) {
    unsigned value = 0;
    for (int n = count - 1; n >= 0; --n) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(n)]);
    }
    return value;
}

class AnsiBulletinRun : public testing::TestWithParam<BulletinLeague> {};

// A board's viewer, replaying the file, shows every screen of the report in order, each cell's
// glyph and colour as the report drew it; the SAUCE record sizes the file right.
TEST_P(AnsiBulletinRun, ShowsTheReportsScreensInABoardsViewer) {
    const BulletinLeague& league = GetParam();
    VQR_SKIP_WHERE(test::programRunsUnder(test::Emulator::Wine) && league.screensFromTheTerminal,
                   test::skip::wineOwnsTheTerminal);
    TempDir folder;
    league.write(folder);
    const std::vector<ScreenSnapshot> expected = league.screens(folder);
    ASSERT_FALSE(expected.empty());

    const ProgramResult run = test::runProgram(folder.path(), {"--format=ansi"});
    // A run that ends after a failure says why on standard error; a report says nothing there.
    EXPECT_EQ(run.errors.empty(), run.status == 0) << run.errors;
    const AnsiReplay replay = test::replayAnsiBulletin(run.output);
    ASSERT_EQ(replay.screens.size(), expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n) {
        EXPECT_EQ(test::snapshotDifference(replay.screens[n], expected[n]), "")
            << "screen " << n + 1 << " of " << expected.size();
    }

    ASSERT_EQ(replay.sauce.size(), 128u);
    EXPECT_EQ(replay.sauce.substr(0, 42), "SAUCE00VQR Statistics" + std::string(21, ' '));
    EXPECT_EQ(replay.sauce.substr(82, 8), sauceToday());
    EXPECT_EQ(littleEndian(replay.sauce, 90, 4), replay.text.size());
    EXPECT_EQ(replay.sauce.substr(94, 2), std::string("\x01\x01", 2)) << "character data, ANSi";
    EXPECT_EQ(littleEndian(replay.sauce, 96, 2), 80u);
    EXPECT_EQ(littleEndian(replay.sauce, 98, 2), static_cast<unsigned>(league.screenRows));
}

INSTANTIATE_TEST_SUITE_P(Leagues, AnsiBulletinRun, testing::ValuesIn(test::bulletinLeagues));

// The bytes of a bulletin without its SAUCE record, its own SGR and clear-screen sequences and
// its line ends: what is left must be glyphs only.
std::string withoutSequences(const AnsiReplay& replay) {
    static const std::regex sequences("\x1b\\[[0-9;]*[mJH]|\r\n");
    return std::regex_replace(replay.text, sequences, "");
}

bool holdsControlBytes(std::string_view text, std::string_view allowed = {}) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 32 || byte == 127) && allowed.find(c) == std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// Planet names that try to act on a viewer: escape sequences, markup, references, quotes and
// control bytes (not the line ends and the Ctrl-Z that end lines and files).
const std::vector<std::string> hostileNames = {
    "\x1b[2J\x1b]0;owned\x07\x1b[31mEsc",
    "<script>alert(1)</script>",
    "<b>Tom & \"Q\" 'S' &amp;</b>",
    "Ctl \x01\x02\x03\x04\x05\x06\x07\x08\x09\x0b\x0c\x0e\x0f\x10",
    "Ctl \x11\x12\x13\x14\x15\x16\x17\x18\x19\x1b\x1c\x1d\x1e\x1f\x7f",
};

std::vector<test::LeaguePlanet> hostilePlanets() {
    std::vector<test::LeaguePlanet> planets =
        test::madeUpPlanets(static_cast<int>(hostileNames.size()));
    for (std::size_t n = 0; n < planets.size(); ++n) {
        planets[n].name = hostileNames[n];
    }
    return planets;
}

// What a board's viewer shows of a name: control bytes as "?", the first 23 characters.
std::string shownAnsiName(std::string name) {
    name.resize(23, ' ');
    std::string shown;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        shown += byte < 32 || byte == 127 ? '?' : c;
    }
    return shown;
}

TEST(HostileNames, AreHarmlessInAnAnsiBulletin) {
    TempDir folder;
    test::writeLeague(folder, hostilePlanets());
    const ProgramResult run = test::runProgram(folder.path(), {"--format=ansi"});
    const AnsiReplay replay = test::replayAnsiBulletin(run.output);
    EXPECT_FALSE(holdsControlBytes(withoutSequences(replay)));
    ASSERT_EQ(replay.screens.size(), 1u);
    const ScreenSnapshot& screen = replay.screens.front();
    ASSERT_GE(screen.rows.size(), 8u);
    EXPECT_EQ(screen.rows[0].text,
              std::string(25, ' ') + "VQR Statistics for: " + test::todayAsShown());
    std::multiset<std::string> names;
    for (std::size_t row = 3; row < 8; ++row) {
        names.insert(screen.rows[row].text.substr(4, 23));
    }
    std::multiset<std::string> expected;
    for (const std::string& name : hostileNames) {
        expected.insert(shownAnsiName(name));
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(screen.rows[8].text.substr(0, 19), "Total for 5 Planets");
}

TEST(HostileNames, AreHarmlessInPlainText) {
    TempDir folder;
    test::writeLeague(folder, hostilePlanets());
    const ProgramResult run = test::runProgram(folder.path(), {"--format=text"});
    EXPECT_NE(run.output.find("Total for 5 Planets"), std::string::npos);
    EXPECT_FALSE(holdsControlBytes(run.output, "\n\f"));
}

// Run from elsewhere with -C, the program writes what it writes when started in the league
// folder, leaves its work files there, and nothing where it was started.
TEST(LeagueOption, RunsALeagueFromElsewhereAsFromInside) {
    TempDir league;
    test::writeLeague(league, test::madeUpPlanets(45));
    TempDir elsewhere;
    const ProgramResult inside = test::runProgram(league.path(), {"--format=ansi"});
    const auto before = test::folderFiles(league);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-C", league.path().string(), "--format=ansi"},
          {"--league=" + league.path().string(), "--format", "ansi"},
          {"-C" + league.path().parent_path().string(), "-C", league.path().filename().string(),
           "--format=ansi"}}) {
        const ProgramResult outside = test::runProgram(elsewhere.path(), arguments);
        EXPECT_EQ(outside.status, 0);
        EXPECT_EQ(outside.output, inside.output);
        EXPECT_EQ(test::folderFiles(league), before);
        EXPECT_TRUE(fs::is_empty(elsewhere.path()));
    }
}

// A folder that does not exist, or is no folder: one line that names it, status 2, no report.
TEST(LeagueOption, RefusesAFolderThatCannotBeEntered) {
    VQR_SKIP_UNDER(Wine, test::skip::wineNamesWindowsPaths);
    TempDir elsewhere;
    elsewhere.write("plain-file", "not a league\n");
    const std::string missing = (elsewhere.path() / "no-such-league").string();
    const std::string file = (elsewhere.path() / "plain-file").string();
    for (const auto& [folder, reason] :
         {std::pair{missing, "No such file or directory"}, std::pair{file, "Not a directory"}}) {
        const ProgramResult run = test::runProgram(elsewhere.path(), {"-C", folder});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(test::joinedErrorLines(run.errors),
                  "vqrinfo: cannot use the league folder '" + folder + "': " + reason + "\n");
    }
}

// A bad option or a missing argument: what is wrong and the usage, on standard error, status 2.
TEST(CommandLineRun, RefusesBadOptionsWithTheUsage) {
    TempDir folder;
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--bogus"},
                                                      {"-x"},
                                                      {"--format=pdf"},
                                                      {"--format"},
                                                      {"-C"},
                                                      {"--output="},
                                                      {"league-folder"}}) {
        const ProgramResult run = test::runProgram(folder.path(), arguments);
        EXPECT_EQ(run.status, 2) << arguments.front();
        EXPECT_EQ(run.output, "");
        EXPECT_TRUE(run.errors.starts_with("vqrinfo: ")) << run.errors;
        EXPECT_TRUE(run.errors.ends_with("Try 'vqrinfo --help' for more information.\n"))
            << run.errors;
        EXPECT_TRUE(fs::is_empty(folder.path()));
    }
}

// Whatever bytes the command line holds, what standard error says of it holds no control: C0
// bytes, ESC, BEL and DEL, and the C1 bytes an 8-bit terminal acts on, each show as "?".
TEST(CommandLineRun, StandardErrorShowsControlBytesAsQuestionMarks) {
    VQR_SKIP_UNDER(Wine, test::skip::wineNamesWindowsPaths);
    TempDir folder;
    struct Case {
        std::vector<std::string> arguments;
        std::string firstLine;
    };
    const std::vector<Case> cases = {
        {{"-C", "\x1b]0;owned\a\x1b[2J"},
         "vqrinfo: cannot use the league folder '?]0;owned??[2J': No such file or directory"},
        {{"--bogus\x1b[5m"}, "vqrinfo: unrecognized option '--bogus?[5m'"},
        {{"--format=\x9b"
          "31m\x7f"},
         "vqrinfo: invalid format '?31m?' (text, ansi, html, json or csv)"},
        {{"--output=" + test::utf8Path(folder.path() /
                                       "no\x1b[2J\xc2\x9d"
                                       "dir" /
                                       "x.ans")},
         "vqrinfo: cannot write " +
             folder.withPathFor("{}/no?[2J??dir/x.ans: No such file or directory", "{}")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstLine);
        const ProgramResult run = test::runProgram(folder.path(), c.arguments);
        EXPECT_EQ(run.status, 2);
        const std::string said = test::joinedErrorLines(run.errors);
        EXPECT_EQ(said.substr(0, said.find('\n')), c.firstLine);
        for (const char byte : run.errors) {
            EXPECT_TRUE(byte == '\n' || (byte >= ' ' && byte <= '~'))
                << "byte " << static_cast<int>(static_cast<unsigned char>(byte));
        }
    }
}

TEST(CommandLineRun, HelpAndVersionAnswerWithoutRunning) {
    TempDir folder;
    const ProgramResult help = test::runProgram(folder.path(), {"--help", "--bogus"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--format=FORMAT"), std::string::npos);
    const ProgramResult version = test::runProgram(folder.path(), {"--vers"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.output.starts_with("vqrinfo ")) << version.output;
}

class OutputOption : public testing::Test {
  protected:
    OutputOption() { test::writeLeague(league, test::madeUpPlanets(45)); }
    ProgramResult run(const std::string& output, const std::string& format = "--format=ansi") {
        return test::runProgram(league.path(), {format, "--output=" + output});
    }
    TempDir league;
    TempDir board;
};

// FILE is replaced by the whole report, as standard output would have had it; no temporary file
// stays beside it.
TEST_F(OutputOption, ReplacesTheFileOnceTheReportIsWritten) {
    VQR_SKIP_UNDER(Wine, test::skip::wineNamesWindowsPaths);
    const fs::path bulletin = board.write("vqrstats.ans", "yesterday's bulletin");
    const ProgramResult written = run(bulletin.string());
    EXPECT_EQ(written.status, 0);
    EXPECT_EQ(written.output, "");
    EXPECT_EQ(board.read("vqrstats.ans"),
              test::runProgram(league.path(), {"--format=ansi"}).output);
    EXPECT_EQ(test::folderFiles(board).size(), 1u);

    EXPECT_EQ(test::runProgram(league.path(), {"--output", bulletin.string()}).status, 0);
    EXPECT_EQ(board.read("vqrstats.ans"), test::runProgram(league.path(), {}).output)
        << "plain text unless a format is given";
}

// A link planted where a temporary file of FILE might be looked for is not written through.
TEST_F(OutputOption, DoesNotWriteThroughALinkLeftAsTheTemporaryFile) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    const fs::path victim = board.write("victim", "keep me");
    fs::create_symlink(victim, board.path() / "out.ans.tmp");
    EXPECT_EQ(run((board.path() / "out.ans").string()).status, 0);
    EXPECT_EQ(board.read("victim"), "keep me");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(board.path() / "out.ans")));
}

// A run that does not end by itself (stopped at its first key wait here) leaves FILE alone.
TEST_F(OutputOption, LeavesTheFileAsItWasWhenTheRunIsInterrupted) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    const fs::path bulletin = board.write("out.ans", "yesterday's bulletin");
    const std::string command = "cd '" + league.path().string() + "' && sleep 2 | timeout 0.5 '" +
                                std::getenv("VQRINFO_BINARY") + "' --format=ansi --output='" +
                                bulletin.string() + "'";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_EQ(board.read("out.ans"), "yesterday's bulletin");
}

// FILE is replaced exactly when the run ends with status 0: a run that ends in the error trap
// replaces it only as long as the trap ends with 0.
TEST_F(OutputOption, IsReplacedExactlyWhenTheRunSucceeds) {
    VQR_SKIP_UNDER(Wine, test::skip::wineNamesWindowsPaths);
    fs::remove(league.path() / "SCORE.LST");
    const fs::path bulletin = board.write("out.ans", "yesterday's bulletin");
    const ProgramResult trapped = run(bulletin.string());
    if (trapped.status == 0) {
        EXPECT_NE(board.read("out.ans").find(test::diagnostic::correctIt), std::string::npos);
    } else {
        EXPECT_EQ(board.read("out.ans"), "yesterday's bulletin");
    }
    EXPECT_EQ(test::folderFiles(board).size(), 1u);
}

// On a terminal an ANSI bulletin shows as a board's viewer shows it: its glyphs in UTF-8, its
// colours, each screen replacing the last; the SAUCE record is not shown.
TEST(AnsiOnATerminal, ShowsAsInABoardsViewer) {
    VQR_SKIP_UNDER(Wine, test::skip::wineOwnsTheTerminal);
    TempDir folder;
    const test::GeneratedLeague league = test::generateLeague({.seed = 404, .planets = 41});
    test::writeLeagueFiles(folder, league);
    test::PtyOptions options;
    options.directory = folder.path();
    options.arguments = {"--format=ansi"};
    test::PtySession session(options);
    EXPECT_EQ(session.waitExit(5s), test::Ending::exited(0));
    session.pump(100ms);
    const ScreenSnapshot last = test::expectedPages(league.expected, test::todayAsShown()).back();
    EXPECT_EQ(test::snapshotDifference(test::snapshotOf(session.screen()), last), "");
    EXPECT_EQ(session.output().find("SAUCE"), std::string::npos);
    EXPECT_TRUE(session.settingsUnchanged());
}

}  // namespace
}  // namespace vqr
