// What a run that ends after a failure says on standard error: for each state of the league
// folder, the line that names what was wrong and where.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "intake/file_layer_posix.h"
#include "support/league_files.h"
#include "support/run_harness.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Works on its own copy, so the caller's text keeps its carriage returns. Each round removes one
// carriage return that stands before a line feed, which is why the search can start from the
// beginning again and still come to an end.
std::string withLineFeedsAlone(std::string text) {
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) {
        text.erase(at, 1);
    }
    return text;
}

// The first `count` lines of `text`, each with its line end.
std::string firstLines(const std::string& text, int count) {
    std::size_t end = 0;
    for (int line = 0; line < count; ++line) {
        // One past the line feed is where the next line starts: for "a\r\nb\r\n" and a count of 1
        // the feed is at 2, so the first 3 characters are kept. The text must have at least
        // `count` lines, for a failed search gives npos, and npos + 1 is 0, the start of the text
        // again.
        end = text.find('\n', end) + 1;
    }
    return text.substr(0, end);
}

// The league's configuration with one standings path, of `kind` (0 to 3), changed.
void setPath(const TempDir& folder, std::size_t kind, const std::string& path) {
    // A copy, so that the shared names stay as they are for the cases that follow.
    std::array<std::string, 4> paths = test::leagueFileNames;
    paths[kind] = path;
    folder.write("VANTALLY.DAT", test::configText(paths));
}
constexpr std::size_t netWorth = 0;
constexpr std::size_t regions = 1;
constexpr std::size_t score = 2;

// A standings file of one planet whose figure is `figure`.
std::string onePlanetWithFigure(const std::string& figure) {
    // The figure is passed as text, so a case can write one that no double holds, such as 1E999,
    // or one that a double holds but 32 bits do not, such as 3E9, which is above 2147483647.
    return test::standingsText({test::planetLine("1", ' ', "Alpha", figure)});
}

// One state of the league folder and what the run must say about it. The causes are listed in the
// order in which the failures happen, one for each failed attempt.
struct CauseCase {
    const char* title;
    // Done to a folder that holds a whole three-planet league.
    std::function<void(const TempDir&)> arrange;
    // "{folder}" stands for the league folder's full path.
    std::vector<std::string> causes;
    // Answers to the questions after a failure, in order; once none is left, a question counts as
    // answered N. With n, y, n, n the first attempt declines the companion and asks to try again,
    // and the second declines both, so two causes remain.
    std::vector<Key> keys = {};
};
// GoogleTest finds this through the namespace of CauseCase and prints the title when a case fails,
// instead of the raw bytes of the struct.
void PrintTo(const CauseCase& c, std::ostream* out) {
    *out << c.title;
}

// Each arrangement starts from a freshly written league and should spoil one thing only, so that
// the expected cause is the first trouble the run can meet.
const CauseCase causeCases[] = {
    {"no configuration file",
     [](const TempDir& f) { fs::remove(f.path() / "VANTALLY.DAT"); },
     {"VANTALLY.DAT was not found in {folder}"}},
    {"a folder where the configuration file should be",
     [](const TempDir& f) {
         // The file has to go first, since a directory cannot be created under a name that a file
         // still holds.
         fs::remove(f.path() / "VANTALLY.DAT");
         fs::create_directory(f.path() / "VANTALLY.DAT");
     },
     {"{folder}/VANTALLY.DAT is a folder, not a file"}},
    {"a configuration whose lines end with line feeds alone",
     [](const TempDir& f) {
         f.write("VANTALLY.DAT", withLineFeedsAlone(test::configText(test::leagueFileNames)));
     },
     {"VANTALLY.DAT: its lines end with a line feed alone; the file needs carriage return and "
      "line feed"}},
    {"a configuration of 20 lines",
     [](const TempDir& f) {
         f.write("VANTALLY.DAT", firstLines(test::configText(test::leagueFileNames), 20));
     },
     {"VANTALLY.DAT has only 20 lines; VQR Info reads 36 lines from it"}},
    {"a configuration cut short by a Ctrl-Z",
     [](const TempDir& f) {
         // A line still follows the mark in the file, yet the message counts 1 line: what stands
         // after Ctrl-Z must not be read or counted.
         f.write("VANTALLY.DAT",
                 firstLines(test::configText(test::leagueFileNames), 1) + "\x1a" + "more\r\n");
     },
     {"VANTALLY.DAT ends at an end-of-file mark (Ctrl-Z) after 1 line; VQR Info reads 36 lines "
      "from it"}},
    {"an empty configuration",
     [](const TempDir& f) { f.write("VANTALLY.DAT", ""); },
     {"VANTALLY.DAT is empty; VQR Info reads 36 lines from it"}},
    {"no regions path",
     [](const TempDir& f) { setPath(f, regions, ""); },
     {"an empty path (line 7 of VANTALLY.DAT) names no file"}},
    {"no score file",
     [](const TempDir& f) { fs::remove(f.path() / "SCORE.LST"); },
     {"SCORE.LST (line 1 of VANTALLY.DAT) was not found in {folder}"}},
    {"an absolute score path to a missing file",
     [](const TempDir& f) { setPath(f, score, (fs::canonical(f.path()) / "GONE.LST").string()); },
     {"{folder}/GONE.LST (line 1 of VANTALLY.DAT) was not found"}},
    {"a regions path through a missing folder",
     [](const TempDir& f) { setPath(f, regions, "MISSING\\REGIONS.LST"); },
     {"MISSING\\REGIONS.LST (line 7 of VANTALLY.DAT): there is no folder {folder}/MISSING"}},
    {"a regions path through a file",
     [](const TempDir& f) { setPath(f, regions, "NETWORTH.LST/REGIONS.LST"); },
     {"NETWORTH.LST/REGIONS.LST (line 7 of VANTALLY.DAT): {folder}/NETWORTH.LST is a file, not "
      "a folder"}},
    {"a score path on a drive",
     [](const TempDir& f) { setPath(f, score, "C:\\BBS\\SCORE.LST"); },
     {"C:\\BBS\\SCORE.LST (line 1 of VANTALLY.DAT): drive letters name no folder here; write the "
      "path relative to the league folder"}},
    {"a score path with a vertical bar",
     [](const TempDir& f) { setPath(f, score, "SCORE|1.LST"); },
     {"SCORE|1.LST (line 1 of VANTALLY.DAT): a file name may not hold the character |"}},
    {"a score path with an escape character",
     [](const TempDir& f) { setPath(f, score, "SCORE\x1b.LST"); },
     {"SCORE\x1b.LST (line 1 of VANTALLY.DAT): a file name may not hold a control character"}},
    {"a score path above the root folder",
     [](const TempDir& f) { setPath(f, score, "/../SCORE.LST"); },
     {"/../SCORE.LST (line 1 of VANTALLY.DAT): its \"..\" climbs above the root folder"}},
    {"a score file whose lines end with line feeds alone",
     [](const TempDir& f) { f.write("SCORE.LST", withLineFeedsAlone(f.read("SCORE.LST"))); },
     {"SCORE.LST (line 1 of VANTALLY.DAT): its lines end with a line feed alone; the file needs "
      "carriage return and line feed"}},
    {"a score file of three lines",
     [](const TempDir& f) { f.write("SCORE.LST", "Standings\r\n\r\nId\r\n"); },
     {"SCORE.LST (line 1 of VANTALLY.DAT) has only 3 lines; a standings file begins with six "
      "header lines"}},
    {"a net-worth path that names its own work file",
     [](const TempDir& f) {
         // The file holds a proper copy of the net-worth list, so only its name can be at fault.
         // The path is in lower case to show that it is matched with PLANNET.TXT whatever the case
         // of its letters.
         f.write("PLANNET.TXT", f.read("NETWORTH.LST"));
         setPath(f, netWorth, "plannet.txt");
     },
     {"plannet.txt (line 4 of VANTALLY.DAT) is the work file PLANNET.TXT, which VQR Info writes "
      "this list into"}},
    {"a regions work file that is a second name of the net-worth list",
     [](const TempDir& f) {
         // Both names now lead to the same bytes, so emptying the work file would empty the
         // league's own net-worth list.
         fs::create_hard_link(f.path() / "NETWORTH.LST", f.path() / "PLANREG.TXT");
     },
     {"{folder}/PLANREG.TXT has a second name (a hard link): VQR Info empties only files of its "
      "own"}},
    {"a net-worth list without planets",
     [](const TempDir& f) { f.write("NETWORTH.LST", test::standingsText({})); },
     {"an average of the league is 0 divided by 0 (a net-worth list without planets, say)"}},
    {"planets without realms",
     [](const TempDir& f) {
         std::vector<test::LeaguePlanet> planets = test::madeUpPlanets(3);
         // All three planets lose their realms, which leaves the league none to divide by. The
         // planets themselves remain, so the message differs from the 0 divided by 0 of an empty
         // list.
         for (test::LeaguePlanet& planet : planets) {
             planet.realms = 0;
         }
         test::writeLeague(f, planets);
     },
     {"an average of the league divides by 0 (planets without realms, say)"}},
    {"a net-worth figure beyond every number",
     [](const TempDir& f) { f.write("NETWORTH.LST", onePlanetWithFigure("1E999")); },
     {"the figure 1E999 of a planet line is too large for VQR Info"}},
    {"a net-worth figure beyond 32 bits",
     [](const TempDir& f) { f.write("NETWORTH.LST", onePlanetWithFigure("3E9")); },
     {"a figure, total or average of the league lies beyond -2147483648 to 2147483647, the "
      "numbers VQR Info counts with"}},
    {"a score file still missing when the run starts over",
     [](const TempDir& f) { fs::remove(f.path() / "SCORE.LST"); },
     {"SCORE.LST (line 1 of VANTALLY.DAT) was not found in {folder}",
      "SCORE.LST (line 1 of VANTALLY.DAT) was not found in {folder}"},
     {"n", "y", "n", "n"}},
};

// GoogleTest builds a new fixture for each case, so every case gets a folder of its own and no
// damage carries over to the next.
class FailureCauseRun : public testing::TestWithParam<CauseCase> {
  protected:
    TempDir folder;
};

TEST_P(FailureCauseRun, EndsWithStatus1AndALinePerFailure) {
    const CauseCase& c = GetParam();
    test::writeLeague(folder, test::madeUpPlanets(3));
    // Comes after the whole league is written, because the arrangements remove, reread or replace
    // its files.
    c.arrange(folder);
    // The run is given no folder, so it finds the league through the current directory.
    const test::CurrentDirectory here(folder.path());
    PosixFileLayer disk;
    const test::RunResult result = test::runScripted(disk, {.keys = c.keys});
    EXPECT_EQ(result.status, 1);
    std::vector<std::string> expected;
    for (const std::string& cause : c.causes) {
        // The folder's path is known only now, so the table holds a placeholder that is filled in
        // here.
        expected.push_back(folder.withPathFor(cause, "{folder}"));
    }
    // The whole lists are compared: a cause that is missing, extra or out of order fails the case,
    // and so does a repeated cause reported only once.
    EXPECT_EQ(result.causes, expected);
}

// No name function is given, so the tests are numbered by their place in the table; a case
// inserted in the middle shifts the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(FolderStates, FailureCauseRun, testing::ValuesIn(causeCases));

}  // namespace
}  // namespace vqr
