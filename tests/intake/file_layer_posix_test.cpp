/*
 * Runs the POSIX file layer against real files in a temporary folder that is made the current
 * directory. A table gives the failure number or the contents expected for each path opened for
 * reading. The other tests cover the choice between spellings, links, work files, identity and
 * deletion. Two helper classes set up conditions that are hard to reach: a current folder too deep
 * for getcwd, and a process with no file descriptor left. Both undo their change when dropped.
 */
#include "intake/file_layer_posix.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits.h>
#include <array>
#include <filesystem>
#include <ostream>
#include <string>

#include "common/failure.h"
#include "support/failure_number.h"
#include "support/opening_rows.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

namespace fs = std::filesystem;

using test::contentsOf;
using test::failureNumberOf;
using test::OpenCase;

// A league folder as the current directory: "NET.LST" and "Sub/Net.Lst" hold known text, "Dir"
// is a directory, "pipe" a named pipe.
class LeagueFolder : public ::testing::Test {
  protected:
    LeagueFolder() : here(folder.path()) {
        folder.write("NET.LST", "top level");
        folder.write("Sub/Net.Lst", "in sub");
        fs::create_directory(folder.path() / "Dir");
        ::mkfifo((folder.path() / "pipe").c_str(), 0644);
    }

    // The folder must stay declared before `here`, whose initialiser uses its path.
    test::TempDir folder;
    test::CurrentDirectory here;
    PosixFileLayer files;
};

class OpeningRule : public LeagueFolder, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpeningRule, DecidesByTheFirstRowThatApplies) {
    const OpenCase& c = GetParam();
    // The file is held outside the lambda so that it is still open when its contents are read
    // below.
    std::unique_ptr<OpenFile> file;
    // Number 0 stands for no failure, so one comparison covers both kinds of row.
    EXPECT_EQ(failureNumberOf([&] { file = files.openForReading(c.path); }), c.failure);
    if (c.failure == 0) {
        ASSERT_TRUE(file);
        EXPECT_EQ(contentsOf(*file), c.contents);
    }
}

// Where several rules apply, the order of the checks shows: "C:NET|.LST" has both a drive letter
// and a forbidden character, and the character decides. The 4100 separators are refused for length
// alone, since doubled separators otherwise count as one. A hex escape takes in every hex digit
// after it, so the letter following one in these names matters.
const OpenCase openCases[] = {
    {"empty path", "", err::BadFileNameOrNumber, ""},
    {"control character", "NET\x01.LST", err::BadFileName, ""},
    {"byte from 127 up", "N\xC3\xA9T.LST", err::BadFileName, ""},
    {"double quote", "\"NET.LST\"", err::BadFileName, ""},
    {"vertical bar", "NET|.LST", err::BadFileName, ""},
    {"plus", "NET+.LST", err::BadFileName, ""},
    {"comma", "NET,LST", err::BadFileName, ""},
    {"semicolon", "NET;1", err::BadFileName, ""},
    {"angle bracket", "NET<.LST", err::BadFileName, ""},
    {"equals sign", "NET=.LST", err::BadFileName, ""},
    {"square bracket", "[NET].LST", err::BadFileName, ""},
    {"wildcard *", "*.LST", err::BadFileName, ""},
    {"wildcard ?", "NE?.LST", err::BadFileName, ""},
    {"colon not after a drive letter", "NET:LST", err::BadFileName, ""},
    {"colon after a digit", "1:NET.LST", err::BadFileName, ""},
    {".. above the root", "/../NET.LST", err::BadFileName, ""},
    {".. above the root from here", "../../../NET.LST", err::BadFileName, ""},
    {"malformed before a drive", "C:NET|.LST", err::BadFileName, ""},
    {"name over the limit", std::string(256, 'N'), err::BadFileName, ""},
    {"path over the limit", "Sub/" + std::string(4100, '/') + "Net.Lst", err::BadFileName, ""},
    {"drive letter", "C:NET.LST", err::DeviceUnavailable, ""},
    {"drive letter, absolute", "d:\\LEAGUE\\NET.LST", err::DeviceUnavailable, ""},
    {"missing directory", "NOWHERE/NET.LST", err::PathNotFound, ""},
    {"missing directory deeper", "Sub/NOWHERE/Net.Lst", err::PathNotFound, ""},
    {"a file used as a directory", "NET.LST/X", err::PathNotFound, ""},
    {"a directory where a file is expected", "Dir", err::PathFileAccessError, ""},
    {"a directory with a trailing separator", "Sub\\", err::PathFileAccessError, ""},
    {"a named pipe", "pipe", err::PathFileAccessError, ""},
    {"missing file", "MISSING.LST", err::FileNotFound, ""},
    {"missing file in a directory", "Sub/MISSING.LST", err::FileNotFound, ""},
    {"spaces are part of the name", "NET.LST ", err::FileNotFound, ""},
    {"relative", "NET.LST", 0, "top level"},
    {"backslashes", "Sub\\Net.Lst", 0, "in sub"},
    {"mixed separators", ".\\Sub/Net.Lst", 0, "in sub"},
    {"upper case for a mixed-case path", "SUB\\NET.LST", 0, "in sub"},
    {"lower case for an upper-case name", "net.lst", 0, "top level"},
    {"climbing back", "Sub/../NET.LST", 0, "top level"},
    {"doubled separators", "Sub//Net.Lst", 0, "in sub"},
};
INSTANTIATE_TEST_SUITE_P(Rows, OpeningRule, ::testing::ValuesIn(openCases));

TEST_F(LeagueFolder, OpensAnAbsolutePathInEitherCase) {
    // Both the folder and the file are spelt in another case than on disk, so each component has
    // to be matched by itself.
    const std::string absolute = (folder.path() / "sub" / "NET.LST").string();
    EXPECT_EQ(contentsOf(*files.openForReading(absolute)), "in sub");
}

TEST_F(LeagueFolder, PrefersTheExactSpellingAndChoosesAmongOthersInByteOrder) {
    folder.write("net.lst", "lower");
    folder.write("Net.lst", "mixed");
    EXPECT_EQ(contentsOf(*files.openForReading("NET.LST")), "top level");
    EXPECT_EQ(contentsOf(*files.openForReading("net.lst")), "lower");
    // No entry is spelt this way, so three candidates remain. Upper-case letters come before
    // lower-case ones in byte order: N before n, then E before e, which puts NET.LST first. The
    // three names can exist together only on a file system that tells case apart.
    EXPECT_EQ(contentsOf(*files.openForReading("nEt.LsT")), "top level");
}

TEST_F(LeagueFolder, ReadsThroughALinkButNeverWritesThroughOne) {
    fs::create_symlink("NET.LST", folder.path() / "LINKED.LST");
    EXPECT_EQ(contentsOf(*files.openForReading("LINKED.LST")), "top level");

    fs::create_symlink("NET.LST", folder.path() / "PLANNET.TXT");
    // This link points to nothing. An open that followed it while creating would make
    // NOT-THERE.LST, which the last check looks for.
    fs::create_symlink("NOT-THERE.LST", folder.path() / "PLANREG.TXT");
    // Read access is refused as well, because opening a work file creates a missing one under
    // either access.
    for (WorkFileAccess access : {WorkFileAccess::Write, WorkFileAccess::Read}) {
        EXPECT_EQ(failureNumberOf([&] { files.openWorkFile("PLANNET.TXT", access); }),
                  err::PathFileAccessError);
        EXPECT_EQ(failureNumberOf([&] { files.openWorkFile("PLANREG.TXT", access); }),
                  err::PathFileAccessError);
    }
    EXPECT_EQ(folder.read("NET.LST"), "top level");
    EXPECT_FALSE(fs::exists(folder.path() / "NOT-THERE.LST"));
}

TEST_F(LeagueFolder, CreatesAMissingWorkFileAndKeepsAnExistingOneUntilEmptied) {
    // The returned file is dropped at once; what counts is that a missing file now exists and is
    // empty, even though it was asked for to read.
    files.openWorkFile("PLANNET.TXT", WorkFileAccess::Read);
    EXPECT_TRUE(fs::is_regular_file(folder.path() / "PLANNET.TXT"));
    EXPECT_EQ(fs::file_size(folder.path() / "PLANNET.TXT"), 0u);

    folder.write("PLANREG.TXT", "earlier run");
    {
        // Opening for writing leaves the old contents in place until empty() is called. That gap
        // lets the channel table refuse a file that is already open before anything is lost. The
        // block closes the file before the final contents are checked.
        const auto file = files.openWorkFile("PLANREG.TXT", WorkFileAccess::Write);
        EXPECT_EQ(folder.read("PLANREG.TXT"), "earlier run");
        file->empty();
        file->write("new\r\n");
    }
    EXPECT_EQ(folder.read("PLANREG.TXT"), "new\r\n");
    EXPECT_FALSE(fs::exists(folder.path() / "planreg.txt"));
}

TEST_F(LeagueFolder, IdentifiesAFileByItsDeviceAndInode) {
    // A hard link is a second name for the same inode, so both opens must report one identity
    // although name and access differ.
    fs::create_hard_link(folder.path() / "NET.LST", folder.path() / "PLANNET.TXT");
    const auto standings = files.openForReading("net.lst");
    const auto work = files.openWorkFile("PLANNET.TXT", WorkFileAccess::Write);
    const auto other = files.openForReading("Sub/Net.Lst");
    EXPECT_EQ(standings->identity(), work->identity());
    EXPECT_NE(standings->identity(), other->identity());
}

TEST_F(LeagueFolder, RefusesAWorkFileThatIsNoPlainFile) {
    // Opening a pipe for writing normally waits for a reader. With none here, the refusal has to
    // come without that wait, or the test would hang.
    for (const char* name : {"Dir", "pipe"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(failureNumberOf([&] { files.openWorkFile(name, WorkFileAccess::Write); }),
                  err::PathFileAccessError);
    }
    EXPECT_EQ(failureNumberOf([&] { files.openWorkFile("", WorkFileAccess::Write); }),
              err::BadFileNameOrNumber);
}

TEST_F(LeagueFolder, DeletesByExactName) {
    folder.write("PLANSCR.TXT", "x");
    files.deleteFile("PLANSCR.TXT");
    EXPECT_FALSE(fs::exists(folder.path() / "PLANSCR.TXT"));
    EXPECT_EQ(failureNumberOf([&] { files.deleteFile("PLANSCR.TXT"); }), err::FileNotFound);
    // Deletion does not search for other spellings as opening for reading does: net.lst is not
    // found although NET.LST exists, and the last check confirms that it survived.
    EXPECT_EQ(failureNumberOf([&] { files.deleteFile("net.lst"); }), err::FileNotFound);
    EXPECT_EQ(failureNumberOf([&] { files.deleteFile("Dir"); }), err::PathFileAccessError);
    EXPECT_EQ(failureNumberOf([&] { files.deleteFile(""); }), err::BadFileNameOrNumber);
    EXPECT_EQ(folder.read("NET.LST"), "top level");
}

// A chain of folders below the current one, entered one step at a time, whose path is longer
// than getcwd can give; each is removed on the way back up, by its short relative name.
class DeepFolder {
  public:
    // Each level adds 250 characters and a separator, so 21 levels make 21 * 251 = 5271, more than
    // the 4096 of PATH_MAX on Linux. A single name of 250 stays below the usual limit of 255.
    static constexpr int levels = 21;
    const std::string name = std::string(250, 'd');

    DeepFolder() {
        for (int level = 0; level < levels; ++level) {
            fs::create_directory(name);
            EXPECT_EQ(::chdir(name.c_str()), 0);
        }
    }
    // The way back starts from the deepest folder, so the current directory must be the same here
    // as when the constructor finished.
    ~DeepFolder() {
        for (int level = 0; level < levels; ++level) {
            EXPECT_EQ(::chdir(".."), 0);
            fs::remove_all(name);
        }
    }
    DeepFolder(const DeepFolder&) = delete;
    DeepFolder& operator=(const DeepFolder&) = delete;
};

TEST_F(LeagueFolder, ResolvesDotDotBelowAFolderLongerThanAPathMayBe) {
    // As a local object this is dropped before the fixture's members, so the process is back in
    // the league folder by the time they go.
    DeepFolder deep;
    std::array<char, PATH_MAX> cwd{};
    // A null result proves the precondition: the path does not fit a buffer of PATH_MAX. Were it
    // to fit, the checks below would pass without testing anything.
    ASSERT_EQ(::getcwd(cwd.data(), cwd.size()), nullptr) << "the folder is not deep enough";
    ::mkdir("../Side", 0755);
    // The file lies beside the deepest folder and is made by a relative path, since its full path
    // would be too long to open.
    const int side = ::open("../Side/NET.LST", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(side, 0);
    ASSERT_EQ(::write(side, "beside", 6), 6);
    ::close(side);

    EXPECT_EQ(contentsOf(*files.openForReading("../Side/NET.LST")), "beside");
    EXPECT_EQ(contentsOf(*files.openForReading("..\\side\\net.lst")), "beside");
    // One "../" for each level leads exactly from the deepest folder back to the league folder.
    std::string upToTheFolder;
    for (int level = 0; level < DeepFolder::levels; ++level) {
        upToTheFolder += "../";
    }
    EXPECT_EQ(contentsOf(*files.openForReading(upToTheFolder + "NET.LST")), "top level");
    // One ".." more than there are folders above leads nowhere.
    std::string aboveTheRoot = upToTheFolder;
    // The canonical path has its links resolved, so its components are the real folders above: for
    // /tmp/x two more steps reach the root. The extra ".." in the check below must then fail,
    // although the system itself would stay at the root.
    for (const auto& component : fs::canonical(folder.path()).relative_path()) {
        aboveTheRoot += component.empty() ? "" : "../";
    }
    EXPECT_EQ(failureNumberOf([&] { files.openForReading(aboveTheRoot + "../NET.LST"); }),
              err::BadFileName);
}

// Lowers the limit on open files so that the next one the process opens is refused.
class NoHandleLeft {
  public:
    NoHandleLeft() {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        // dup returns the lowest free descriptor, which is the number the next open would get.
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        rlimit lowered = saved_;
        // A new descriptor must be below the limit. If 5 is the lowest free number, a limit of 5
        // refuses the next open, while descriptors already open go on working. The hard limit is
        // left as it was, so the destructor may raise the soft one again without privileges.
        lowered.rlim_cur = static_cast<rlim_t>(lowestFree);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~NoHandleLeft() { ::setrlimit(RLIMIT_NOFILE, &saved_); }

  private:
    rlimit saved_{};
};

TEST_F(LeagueFolder, GivesTooManyFilesWhenNoHandleIsLeft) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers open a pipe of their own to check memory; with no handle left they report
    // a fault that is not there. The in-memory file layer covers this case in that build.
    GTEST_SKIP() << "needs file handles the sanitizers take";
#endif
    // The limit lasts until the end of the test, so both opens below run without a free
    // descriptor.
    NoHandleLeft limit;
    EXPECT_EQ(failureNumberOf([&] { files.openForReading("NET.LST"); }), err::TooManyFiles);
    EXPECT_EQ(failureNumberOf([&] { files.openWorkFile("PLANNET.TXT", WorkFileAccess::Write); }),
              err::TooManyFiles);
}

}  // namespace
}  // namespace vqr
