// Whole runs under faults of the file system: each fault ends in its numbered diagnostic, and no
// file but the program's own work files is ever changed or lost.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <new>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "common/failure.h"
#include "intake/file_layer_posix.h"
#include "support/diagnostic_texts.h"
#include "support/fault_file_layer.h"
#include "support/file_layer_memory.h"
#include "support/league_files.h"
#include "support/read_only_folder_posix.h"
#include "support/run_harness.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

namespace fs = std::filesystem;

constexpr int adviceColor = 12;
constexpr int pathColor = 15;

// A three-planet league as the current directory, run through the real file layer with faults.
// `league` is what its own files must hold after the run: a fault that changes one of them on
// purpose (the file vanishes, say) says so there. Open to the table of cases, which arrange it.
class FaultyLeague : public ::testing::Test {
  public:
    FaultyLeague() : here(folder.path()), files(disk) {
        test::writeLeague(folder, test::madeUpPlanets(3));
        outside.write(outsideName, outsideBytes);
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            league[name] = folder.read(name);
        }
    }

    // Replaces a league file, for the run and for what the folder must hold afterwards.
    void rewrite(const std::string& name, const std::string& bytes) {
        folder.write(name, bytes);
        league[name] = bytes;
    }

    // Puts a directory, or a link to a file outside the folder, where `name` is.
    void replaceByDirectory(const std::string& name) {
        fs::remove(folder.path() / name);
        fs::create_directory(folder.path() / name);
        others.insert(name);
    }
    void replaceByLink(const std::string& name, const char* target = outsideName) {
        fs::remove(folder.path() / name);
        fs::create_symlink(outside.path() / target, folder.path() / name);
        others.insert(name);
    }

    // Everything in the folder must be the league's own files as they should be, the work files
    // `workFilesLeft` (plain files) and the entries in `others`; outside, the one file is
    // untouched and no other has come.
    void expectFolderHolds(const std::set<std::string>& workFilesLeft) const {
        EXPECT_EQ(outside.read(outsideName), outsideBytes);
        std::set<std::string> outsideNames;
        for (const auto& entry : fs::directory_iterator(outside.path())) {
            outsideNames.insert(entry.path().filename().string());
        }
        EXPECT_EQ(outsideNames, std::set<std::string>{outsideName});
        for (const std::string& name : others) {
            EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(folder.path() / name)))
                << name << " was replaced by a file";
        }
        std::set<std::string> expected = others;
        for (const auto& [name, bytes] : league) {
            expected.insert(name);
            EXPECT_EQ(folder.read(name), bytes) << name << " was changed";
        }
        for (const std::string& name : workFilesLeft) {
            expected.insert(name);
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder.path() / name))) << name;
        }
        std::set<std::string> present;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            present.insert(entry.path().filename().string());
        }
        EXPECT_EQ(present, expected);
    }

    static constexpr const char* outsideName = "PRECIOUS.TXT";
    static constexpr const char* outsideBytes = "not the program's\r\n";

    test::TempDir folder;
    test::TempDir outside;
    test::CurrentDirectory here;
    PosixFileLayer disk;
    test::FaultyFileLayer files;
    std::map<std::string, std::string> league;
    std::set<std::string> others;  // entries a case adds on purpose: a directory, a link
};

struct FaultCase {
    const char* title;
    std::function<void(FaultyLeague&)> arrange;
    int number;
    std::set<std::string> workFilesLeft;
    // The line that says why the run ended; "{folder}" stands for the league folder. The faults
    // made up here name the file they strike and their standard text.
    std::string cause;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.title;
}

using test::FileCall;
using namespace test::diagnostic;

const FaultCase unknownErrorCases[] = {
    {"the disk fills up while the Regions work file is written",
     [](FaultyLeague& f) {
         f.files.add({.call = FileCall::Write,
                      .name = "PLANREG.TXT",
                      .number = err::DiskFull,
                      .bytesThrough = 50});
     },
     err::DiskFull,
     {"PLANNET.TXT", "PLANREG.TXT"},
     "PLANREG.TXT: Disk full (a fault made up)"},
    {"no file handle is left for the configuration",
     [](FaultyLeague& f) {
         f.files.add({.call = FileCall::OpenForReading,
                      .name = "VANTALLY.DAT",
                      .number = err::TooManyFiles});
     },
     err::TooManyFiles,
     {},
     "VANTALLY.DAT: Too many files (a fault made up)"},
    {"no file handle is left for the Score standings file",
     [](FaultyLeague& f) {
         f.files.add(
             {.call = FileCall::OpenForReading, .name = "SCORE.LST", .number = err::TooManyFiles});
     },
     err::TooManyFiles,
     {"PLANNET.TXT", "PLANREG.TXT"},
     "SCORE.LST (line 1 of VANTALLY.DAT): Too many files (a fault made up)"},
    {"no file handle is left for the first work file",
     [](FaultyLeague& f) {
         f.files.add(
             {.call = FileCall::OpenWorkFile, .name = "PLANNET.TXT", .number = err::TooManyFiles});
     },
     err::TooManyFiles,
     {},
     "PLANNET.TXT: Too many files (a fault made up)"},
    {"no file handle is left to read a work file back by records",
     [](FaultyLeague& f) {
         f.files.add({.call = FileCall::OpenWorkFile,
                      .name = "PLANSCR.TXT",
                      .occurrence = 2,
                      .number = err::TooManyFiles});
     },
     err::TooManyFiles,
     {"PLANNET.TXT", "PLANREG.TXT", "PLANSCR.TXT", "ANETPLY.TXT"},
     "PLANSCR.TXT: Too many files (a fault made up)"},
    {"the Regions standings file may not be read",
     [](FaultyLeague& f) {
         f.files.add({.call = FileCall::OpenForReading,
                      .name = "REGIONS.LST",
                      .number = err::PathFileAccessError});
     },
     err::PathFileAccessError,
     {"PLANNET.TXT"},
     "REGIONS.LST (line 7 of VANTALLY.DAT): Path/File access error (a fault made up)"},
    {"the Regions standings path names a directory",
     [](FaultyLeague& f) {
         fs::create_directory(f.folder.path() / "LISTS");
         f.others.insert("LISTS");
         f.rewrite("VANTALLY.DAT",
                   test::configText({"NETWORTH.LST", "LISTS", "SCORE.LST", "PERREALM.LST"}));
     },
     err::PathFileAccessError,
     {"PLANNET.TXT"},
     "{folder}/LISTS (line 7 of VANTALLY.DAT) is a folder, not a file"},
    {"a directory stands where the Regions work file goes",
     [](FaultyLeague& f) { f.replaceByDirectory("PLANREG.TXT"); },
     err::PathFileAccessError,
     {"PLANNET.TXT"},
     "{folder}/PLANREG.TXT is a folder, not a file"},
    {"a link to a file outside stands where the Regions work file goes",
     [](FaultyLeague& f) { f.replaceByLink("PLANREG.TXT"); },
     err::PathFileAccessError,
     {"PLANNET.TXT"},
     "{folder}/PLANREG.TXT is a symbolic link, and VQR Info uses no link as a work file"},
    {"a link to a missing file outside stands where the Regions work file goes",
     [](FaultyLeague& f) { f.replaceByLink("PLANREG.TXT", "NEW.TXT"); },
     err::PathFileAccessError,
     {"PLANNET.TXT"},
     "{folder}/PLANREG.TXT is a symbolic link, and VQR Info uses no link as a work file"},
    {"the Regions work file is replaced by a directory before it is read back",
     [](FaultyLeague& f) {
         f.files.add({.call = FileCall::OpenWorkFile,
                      .name = "PLANREG.TXT",
                      .occurrence = 2,
                      .before = [&f] { f.replaceByDirectory("PLANREG.TXT"); }});
     },
     err::PathFileAccessError,
     {"PLANNET.TXT", "PLANSCR.TXT", "ANETPLY.TXT"},
     "{folder}/PLANREG.TXT is a folder, not a file"},
    {"the Regions work file is replaced by a link before it is read back",
     [](FaultyLeague& f) {
         f.files.add({.call = FileCall::OpenWorkFile,
                      .name = "PLANREG.TXT",
                      .occurrence = 2,
                      .before = [&f] { f.replaceByLink("PLANREG.TXT"); }});
     },
     err::PathFileAccessError,
     {"PLANNET.TXT", "PLANSCR.TXT", "ANETPLY.TXT"},
     "{folder}/PLANREG.TXT is a symbolic link, and VQR Info uses no link as a work file"},
    {"the Score work file is replaced by a directory before it is deleted",
     [](FaultyLeague& f) {
         f.files.add({.call = FileCall::Delete, .name = "PLANSCR.TXT", .before = [&f] {
                          f.replaceByDirectory("PLANSCR.TXT");
                      }});
     },
     err::PathFileAccessError,
     {"ANETPLY.TXT"},
     "{folder}/PLANSCR.TXT could not be deleted (is a directory)"},
    // The real layer gives 75 when the system refuses a new entry (EACCES, EPERM, EROFS), as for
    // an existing work file that may not be written: to the user both are a file the program
    // may not write, and the league folder is left as it was.
    {"the league folder refuses the new first work file",
     [](FaultyLeague& f) {
         f.files.add({.call = FileCall::OpenWorkFile,
                      .name = "PLANNET.TXT",
                      .number = err::PathFileAccessError});
     },
     err::PathFileAccessError,
     {},
     "PLANNET.TXT: Path/File access error (a fault made up)"},
    {"the configuration cannot be read from the disk",
     [](FaultyLeague& f) {
         f.files.add(
             {.call = FileCall::Read, .name = "VANTALLY.DAT", .number = err::DeviceIoError});
     },
     err::DeviceIoError,
     {},
     "VANTALLY.DAT: Device I/O error (a fault made up)"},
    {"the Score standings file cannot be read from the disk",
     [](FaultyLeague& f) {
         f.files.add({.call = FileCall::Read, .name = "SCORE.LST", .number = err::DeviceIoError});
     },
     err::DeviceIoError,
     {"PLANNET.TXT", "PLANREG.TXT", "PLANSCR.TXT"},
     "SCORE.LST (line 1 of VANTALLY.DAT): Device I/O error (a fault made up)"},
    {"a work file cannot be read back from the disk",
     [](FaultyLeague& f) {
         f.files.add({.call = FileCall::Read, .name = "PLANREG.TXT", .number = err::DeviceIoError});
     },
     err::DeviceIoError,
     {"PLANNET.TXT", "PLANREG.TXT", "PLANSCR.TXT", "ANETPLY.TXT"},
     "PLANREG.TXT: Device I/O error (a fault made up)"},
};

class UnknownErrorFault : public FaultyLeague, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(UnknownErrorFault, ShowsItsNumberAndLeavesTheLeagueAsItWas) {
    const FaultCase& c = GetParam();
    c.arrange(*this);
    const test::RunResult result = test::runScripted(files, {.keys = {"y", "y"}});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.lines(), std::vector<std::string>{unknownError(c.number)});
    EXPECT_EQ(result.color(1, 1), adviceColor);
    EXPECT_EQ(result.keyWaits, 0) << "no question follows an unknown error";
    EXPECT_EQ(result.causes, std::vector<std::string>{folder.withPathFor(c.cause, "{folder}")});
    EXPECT_TRUE(result.commandLines.empty());
    expectFolderHolds(c.workFilesLeft);
}

// The case's title in upper camel case, as the test's name.
std::string nameOf(const ::testing::TestParamInfo<FaultCase>& info) {
    std::string name;
    bool wordStart = true;
    for (const char* c = info.param.title; *c != '\0'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c)) == 0) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        wordStart = false;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Faults, UnknownErrorFault, ::testing::ValuesIn(unknownErrorCases), nameOf);

// An allocation that the system refuses is failure 7, as any other failure: in a run it goes to
// the error trap, and in the trap itself it is fatal. Either way the run ends with status 1 and
// says why on standard error.
TEST_F(FaultyLeague, MemoryRefusedInARunIsFailure7InTheErrorTrap) {
    files.add({.call = FileCall::OpenForReading, .name = "REGIONS.LST", .before = [] {
                   throw std::bad_alloc();
               }});
    const test::RunResult result = test::runScripted(files);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.lines(), std::vector<std::string>{unknownError(err::OutOfMemory)});
    EXPECT_EQ(result.causes, std::vector<std::string>{std::string(memoryCause)});
    expectFolderHolds({"PLANNET.TXT"});
}

TEST_F(FaultyLeague, MemoryRefusedInTheErrorTrapIsAFatalFailure7) {
    files.add({.call = FileCall::OpenForReading, .name = "SCORE.LST", .number = err::FileNotFound});
    const test::RunResult result = test::runScripted(
        files, {.keys = {"y"}, .duringCompanion = [] { throw std::bad_alloc(); }});
    EXPECT_EQ(result.status, 1);
    const std::vector<std::string> lines = result.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Out of memory in VQR Info");
    ASSERT_EQ(result.causes.size(), 2u);
    EXPECT_EQ(result.causes[1], memoryCause);
    EXPECT_EQ(result.commandLines, std::vector<std::string>{"VANTALLY.EXE"});
}

// The work file's name is deleted, not the file it came to point at.
TEST_F(FaultyLeague, AWorkFileReplacedByALinkBeforeItsDeletionTakesOnlyTheLink) {
    files.add({.call = FileCall::Delete, .name = "PLANSCR.TXT", .before = [this] {
                   replaceByLink("PLANSCR.TXT");
                   others.erase("PLANSCR.TXT");
               }});
    const test::RunResult result = test::runScripted(files);
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.row(1).find("VQR Statistics for: 12-22-2026"), std::string::npos)
        << "the report, not a diagnostic";
    EXPECT_EQ(result.keyWaits, 1) << "the final key";
    expectFolderHolds({});
}

// A fault that has passed when the user asks to try again: the restarted run rewrites the work
// files of the failed one, draws the report and deletes them all.
TEST_F(FaultyLeague, ARetryAfterAPassingFaultRunsThrough) {
    files.add({.call = FileCall::OpenForReading, .name = "SCORE.LST", .number = err::FileNotFound});
    const test::RunResult result = test::runScripted(files, {.keys = {"n", "y", " "}});
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.causes.empty()) << "the failure of the first run is mended";
    EXPECT_NE(result.row(1).find("VQR Statistics for: 12-22-2026"), std::string::npos);
    EXPECT_EQ(result.keyWaits, 3) << "two questions and the final key";
    EXPECT_TRUE(result.commandLines.empty());
    expectFolderHolds({});
}

// A work file of an earlier run that has become a second name of a file outside (a hard link) is
// that other file too: emptying and rewriting it changes a file that is not the program's. It
// should be refused like a symbolic link.
TEST_F(FaultyLeague, AWorkFileThatIsAHardLinkLeavesTheOtherFileUntouched) {
    fs::create_hard_link(outside.path() / outsideName, folder.path() / "PLANREG.TXT");
    others.insert("PLANREG.TXT");
    const test::RunResult result = test::runScripted(files);
    EXPECT_EQ(result.lines(), std::vector<std::string>{unknownError(err::PathFileAccessError)});
    EXPECT_EQ(outside.read(outsideName), outsideBytes);
}

TEST_F(FaultyLeague, AReadOnlyLeagueFolderRefusesTheFirstWorkFile) {
    const test::ReadOnlyFolder readOnly(folder.path());
    if (!readOnly.refusesNewFiles()) {
        GTEST_SKIP() << "this file system lets the folder take new files whatever its mode";
    }
    const test::RunResult result = test::runScripted(files);
    EXPECT_EQ(result.lines(), std::vector<std::string>{unknownError(err::PathFileAccessError)});
    EXPECT_EQ(result.causes, std::vector<std::string>{folder.withPathFor(
                                 "{folder} is not writable: the work files cannot be created (" +
                                     std::string(readOnly.refusalReason()) + ")",
                                 "{folder}")});
    expectFolderHolds({});
}

TEST_F(FaultyLeague, AStandingsFileThatVanishesAfterTheConfigurationIsMissing) {
    files.add({.call = FileCall::OpenForReading, .name = "REGIONS.LST", .before = [this] {
                   fs::remove(folder.path() / "REGIONS.LST");
                   league.erase("REGIONS.LST");
               }});
    const test::RunResult result = test::runScripted(files);
    EXPECT_EQ(result.status, 1);
    const std::vector<std::string> expected = {"NETWORTH.LST",  "REGIONS.LST",  "SCORE.LST",
                                               "PERREALM.LST",  notFoundAdvice, produceAdvice,
                                               produceQuestion, retryQuestion,  correctIt};
    EXPECT_EQ(result.lines(), expected);
    EXPECT_EQ(result.color(1, 1), pathColor);
    EXPECT_EQ(result.color(5, 1), adviceColor);
    EXPECT_EQ(result.keyWaits, 2) << "the two questions, answered N once no key is left";
    EXPECT_TRUE(result.commandLines.empty());
    expectFolderHolds({"PLANNET.TXT"});
}

// The reader has taken in the whole file when more lines arrive; they are copied too, but the
// work file still stops at the 255th planet line.
TEST_F(FaultyLeague, AStandingsFileThatGrowsWhileCopiedGivesAtMost255Lines) {
    test::writeLeague(folder, test::madeUpPlanets(300));
    const std::string grown = folder.read("NETWORTH.LST");
    const auto lineEnd = [&](int line) {
        std::size_t end = 0;
        for (int n = 0; n < line; ++n) {
            end = grown.find("\r\n", end) + 2;
        }
        return end;
    };
    for (const char* name : {"REGIONS.LST", "SCORE.LST", "PERREALM.LST"}) {
        league[name] = folder.read(name);
    }
    rewrite("NETWORTH.LST", grown.substr(0, lineEnd(6 + 200)));
    files.add({.call = FileCall::Read, .name = "NETWORTH.LST", .occurrence = 2, .before = [&] {
                   rewrite("NETWORTH.LST", grown);
               }});
    std::string copied;
    files.add(
        {.call = FileCall::OpenWorkFile, .name = "PLANNET.TXT", .occurrence = 2, .before = [&] {
             copied = folder.read("PLANNET.TXT");
         }});
    const test::RunResult result = test::runScripted(files);
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(copied == grown.substr(lineEnd(6), lineEnd(6 + 255) - lineEnd(6)))
        << "the work file holds " << copied.size() << " bytes";
    ASSERT_GE(result.lines().size(), 3u);
    EXPECT_EQ(result.lines()[1].substr(0, 4), " Id ") << "the report is on the screen";
    expectFolderHolds({});
}

TEST_F(FaultyLeague, APlainConsoleShowsTheSameDiagnostic) {
    files.add({.call = FileCall::Write, .name = "PLANSCR.TXT", .number = err::DiskFull});
    const test::RunResult result = test::runPlain(files, "yy");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.plainOutput, unknownError(err::DiskFull) + "\n");
    EXPECT_EQ(result.keyWaits, 0);
    expectFolderHolds({"PLANNET.TXT", "PLANREG.TXT", "PLANSCR.TXT"});
}

TEST(MemoryLeague, DiskFullWhileTheFirstWorkFileIsWritten) {
    test::MemoryFileLayer disk;
    disk.put("VANTALLY.DAT", test::configText(test::leagueFileNames));
    const std::string standings = test::standingsText(
        {test::planetLine("1", ' ', "Alpha", "100"), test::planetLine("2", ' ', "Beta", "90")});
    for (const std::string& name : test::leagueFileNames) {
        disk.put(name, standings);
    }
    test::FaultyFileLayer files(disk);
    files.spaceLeft = 60;
    const test::RunResult result = test::runScripted(files);
    EXPECT_EQ(result.lines(), std::vector<std::string>{unknownError(err::DiskFull)});
    EXPECT_EQ(disk.contents("PLANNET.TXT").size(), 60u);
    EXPECT_FALSE(disk.exists("PLANREG.TXT"));
    EXPECT_EQ(disk.contents("VANTALLY.DAT"), test::configText(test::leagueFileNames));
    for (const std::string& name : test::leagueFileNames) {
        EXPECT_EQ(disk.contents(name), standings);
    }
    EXPECT_EQ(disk.openCount(), 0) << "every file is closed at the end";
}

}  // namespace
}  // namespace vqr
