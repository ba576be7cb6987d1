/*
 * Opens work files by name in a test folder and checks the descriptor, the files' contents and
 * errno after a failure.
 */
#include "intake/created_work_files_posix.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/work_file_folder.h"

namespace vqr {
namespace {

// The open itself, with open(2)'s flags: what it keeps, makes and says (created_work_files_test
// removes what it records).
using RecordingOpen = test::WorkFileFolder;

// The flags passed hold no O_CREAT, yet the missing file appears: the function adds creation
// itself, without truncating a file it finds.
TEST_F(RecordingOpen, AnOpenKeepsAFileFoundThereAndCreatesAMissingOneEmpty) {
    folder.write("ANETPLY.TXT", "kept\r\n");
    for (const std::string name : {"ANETPLY.TXT", "PLANREG.TXT"}) {
        const int fd = openRecordingCreation(name, O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    EXPECT_EQ(folder.read("ANETPLY.TXT"), "kept\r\n");
    EXPECT_EQ(folder.read("PLANREG.TXT"), "");
}

TEST_F(RecordingOpen, AnOpenThatFailsSaysWhy) {
    // A folder under the file's name cannot be opened for writing, which gives EISDIR; a missing
    // parent folder gives ENOENT.
    std::filesystem::create_directory(folder.path() / "PLANNET.TXT");
    EXPECT_EQ(openRecordingCreation("PLANNET.TXT", O_WRONLY | O_CLOEXEC), -1);
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(openRecordingCreation("MISSING/PLANNET.TXT", O_WRONLY | O_CLOEXEC), -1);
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace vqr
