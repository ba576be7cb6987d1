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
#include <vector>

#include "common/failure.h"
#include "support/failure_number.h"
#include "support/file_layer_folder.h"
#include "support/opening_rows.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

namespace fs = std::filesystem;

using test::contentsOf;
using test::failureNumberOf;
using test::OpenCase;

// The league folder of every file layer's tests, and "pipe", a named pipe.
class LeagueFolder : public test::FileLayerFolder {
  protected:
    LeagueFolder() { ::mkfifo((folder.path() / "pipe").c_str(), 0644); }
};

}  // namespace

// What the POSIX file layer alone keeps, after the rows of every file layer.
std::vector<OpenCase> test::platformOpeningRows() {
    return {
        {".. above the root from here", "../../../NET.LST", err::BadFileName, ""},
        {"path over the limit", "Sub/" + std::string(4100, '/') + "Net.Lst", err::BadFileName, ""},
        {"drive letter", "C:NET.LST", err::DeviceUnavailable, ""},
        {"drive letter, absolute", "d:\\LEAGUE\\NET.LST", err::DeviceUnavailable, ""},
    };
}

namespace {

TEST_F(LeagueFolder, PrefersTheExactSpellingAndChoosesAmongOthersInByteOrder) {
    folder.write("net.lst", "lower");
    folder.write("Net.lst", "mixed");
    EXPECT_EQ(contentsOf(*files->openForReading("NET.LST")), "top level");
    EXPECT_EQ(contentsOf(*files->openForReading("net.lst")), "lower");
    EXPECT_EQ(contentsOf(*files->openForReading("nEt.LsT")), "top level");
}

TEST_F(LeagueFolder, ReadsThroughALinkButNeverWritesThroughOne) {
    fs::create_symlink("NET.LST", folder.path() / "LINKED.LST");
    EXPECT_EQ(contentsOf(*files->openForReading("LINKED.LST")), "top level");

    fs::create_symlink("NET.LST", folder.path() / "PLANNET.TXT");
    fs::create_symlink("NOT-THERE.LST", folder.path() / "PLANREG.TXT");
    for (WorkFileAccess access : {WorkFileAccess::Write, WorkFileAccess::Read}) {
        EXPECT_EQ(failureNumberOf([&] { files->openWorkFile("PLANNET.TXT", access); }),
                  err::PathFileAccessError);
        EXPECT_EQ(failureNumberOf([&] { files->openWorkFile("PLANREG.TXT", access); }),
                  err::PathFileAccessError);
    }
    EXPECT_EQ(folder.read("NET.LST"), "top level");
    EXPECT_FALSE(fs::exists(folder.path() / "NOT-THERE.LST"));
}

TEST_F(LeagueFolder, CreatesAMissingWorkFileAndKeepsAnExistingOneUntilEmptied) {
    files->openWorkFile("PLANNET.TXT", WorkFileAccess::Read);
    EXPECT_TRUE(fs::is_regular_file(folder.path() / "PLANNET.TXT"));
    EXPECT_EQ(fs::file_size(folder.path() / "PLANNET.TXT"), 0u);

    folder.write("PLANREG.TXT", "earlier run");
    {
        const auto file = files->openWorkFile("PLANREG.TXT", WorkFileAccess::Write);
        EXPECT_EQ(folder.read("PLANREG.TXT"), "earlier run");
        file->empty();
        file->write("new\r\n");
    }
    EXPECT_EQ(folder.read("PLANREG.TXT"), "new\r\n");
    EXPECT_FALSE(fs::exists(folder.path() / "planreg.txt"));
}

TEST_F(LeagueFolder, TakesANamedPipeForNoFile) {
    EXPECT_EQ(failureNumberOf([&] { files->openForReading("pipe"); }), err::PathFileAccessError);
    EXPECT_EQ(failureNumberOf([&] { files->openWorkFile("pipe", WorkFileAccess::Write); }),
              err::PathFileAccessError);
}
TEST_F(LeagueFolder, DeletesByExactName) {
    EXPECT_EQ(failureNumberOf([&] { files->deleteFile("net.lst"); }), err::FileNotFound);
    EXPECT_EQ(folder.read("NET.LST"), "top level");
}
// A chain of folders below the current one, entered one step at a time, whose path is longer
// than getcwd can give; each is removed on the way back up, by its short relative name.
class DeepFolder {
  public:
    static constexpr int levels = 21;
    const std::string name = std::string(250, 'd');

    DeepFolder() {
        for (int level = 0; level < levels; ++level) {
            fs::create_directory(name);
            EXPECT_EQ(::chdir(name.c_str()), 0);
        }
    }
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
    DeepFolder deep;
    std::array<char, PATH_MAX> cwd{};
    ASSERT_EQ(::getcwd(cwd.data(), cwd.size()), nullptr) << "the folder is not deep enough";
    ::mkdir("../Side", 0755);
    const int side = ::open("../Side/NET.LST", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(side, 0);
    ASSERT_EQ(::write(side, "beside", 6), 6);
    ::close(side);

    EXPECT_EQ(contentsOf(*files->openForReading("../Side/NET.LST")), "beside");
    EXPECT_EQ(contentsOf(*files->openForReading("..\\side\\net.lst")), "beside");
    std::string upToTheFolder;
    for (int level = 0; level < DeepFolder::levels; ++level) {
        upToTheFolder += "../";
    }
    EXPECT_EQ(contentsOf(*files->openForReading(upToTheFolder + "NET.LST")), "top level");
    // One ".." more than there are folders above leads nowhere.
    std::string aboveTheRoot = upToTheFolder;
    for (const auto& component : fs::canonical(folder.path()).relative_path()) {
        aboveTheRoot += component.empty() ? "" : "../";
    }
    EXPECT_EQ(failureNumberOf([&] { files->openForReading(aboveTheRoot + "../NET.LST"); }),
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
    NoHandleLeft limit;
    EXPECT_EQ(failureNumberOf([&] { files->openForReading("NET.LST"); }), err::TooManyFiles);
    EXPECT_EQ(failureNumberOf([&] { files->openWorkFile("PLANNET.TXT", WorkFileAccess::Write); }),
              err::TooManyFiles);
}

}  // namespace
}  // namespace vqr
