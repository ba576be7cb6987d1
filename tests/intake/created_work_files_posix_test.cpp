#include "intake/created_work_files_posix.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/league_files.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

// The record is the process's own: each case starts in a fresh folder and ends by removing
// what it recorded, so that no case sees another's files.
class CreatedWorkFiles : public testing::Test {
  protected:
    ~CreatedWorkFiles() override { removeCreatedWorkFiles(); }
    // Opens `name` for writing as the file layer does, and closes it again.
    static void open(const std::string& name) {
        const int fd = openRecordingCreation(name, O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        ASSERT_GE(fd, 0) << name;
        ::close(fd);
    }
    test::TempDir folder;
    test::CurrentDirectory inFolder{folder.path()};
};

TEST_F(CreatedWorkFiles, AreRemovedAndAFileFoundThereIsLeftAsItWas) {
    folder.write("PLANREG.TXT", "an earlier run's lines\r\n");
    const auto before = test::folderFiles(folder);
    open("PLANNET.TXT");
    open("PLANREG.TXT");
    open("PLANNET.TXT");  // opened again, as for reading its records
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "PLANNET.TXT"));
    removeCreatedWorkFiles();
    EXPECT_EQ(test::folderFiles(folder), before);
}

TEST_F(CreatedWorkFiles, AFileSomeoneElsePutInTheirPlaceIsLeftAlone) {
    open("PLANNET.TXT");
    open("PLANSCR.TXT");
    // Replaced under the same name, and deleted by the program and made again by someone else.
    std::filesystem::remove(folder.path() / "PLANNET.TXT");
    folder.write("PLANNET.TXT", "someone else's\r\n");
    ASSERT_EQ(::unlink("PLANSCR.TXT"), 0);
    forgetCreatedFile("PLANSCR.TXT");
    folder.write("PLANSCR.TXT", "another run's\r\n");
    const auto before = test::folderFiles(folder);
    removeCreatedWorkFiles();
    EXPECT_EQ(test::folderFiles(folder), before);
}

TEST_F(CreatedWorkFiles, AnOpenKeepsAFileFoundThereAndCreatesAMissingOneEmpty) {
    folder.write("ANETPLY.TXT", "kept\r\n");
    for (const std::string name : {"ANETPLY.TXT", "PLANREG.TXT"}) {
        const int fd = openRecordingCreation(name, O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    EXPECT_EQ(folder.read("ANETPLY.TXT"), "kept\r\n");
    EXPECT_EQ(folder.read("PLANREG.TXT"), "");
}

TEST_F(CreatedWorkFiles, AnOpenThatFailsSaysWhy) {
    std::filesystem::create_directory(folder.path() / "PLANNET.TXT");
    EXPECT_EQ(openRecordingCreation("PLANNET.TXT", O_WRONLY | O_CLOEXEC), -1);
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(openRecordingCreation("MISSING/PLANNET.TXT", O_WRONLY | O_CLOEXEC), -1);
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace vqr
