#include "intake/created_work_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/failure.h"
#include "intake/file_layer.h"
#include "intake/system_file_layer.h"
#include "support/failure_number.h"
#include "support/league_files.h"
#include "support/work_file_folder.h"

namespace vqr {
namespace {

namespace fs = std::filesystem;

// The work files are opened by the system's file layer, which records those it creates.
class CreatedWorkFiles : public test::WorkFileFolder {
  protected:
    void open(const std::string& name, WorkFileAccess access = WorkFileAccess::Write) {
        files->openWorkFile(name, access);
    }
    std::unique_ptr<FileLayer> files = systemFileLayer();
};

TEST_F(CreatedWorkFiles, AreRemovedAndAFileFoundThereIsLeftAsItWas) {
    folder.write("PLANREG.TXT", "an earlier run's lines\r\n");
    const auto before = test::folderFiles(folder);
    open("PLANNET.TXT");
    open("PLANREG.TXT");
    open("PLANNET.TXT", WorkFileAccess::Read);  // opened again, for reading its records
    open("PLANSCR.TXT", WorkFileAccess::Read);  // made by a record channel
    EXPECT_TRUE(fs::exists(folder.path() / "PLANNET.TXT"));
    EXPECT_TRUE(fs::exists(folder.path() / "PLANSCR.TXT"));
    removeCreatedWorkFiles();
    EXPECT_EQ(test::folderFiles(folder), before);
}

TEST_F(CreatedWorkFiles, AFileSomeoneElsePutInTheirPlaceIsLeftAlone) {
    open("PLANNET.TXT");
    open("PLANSCR.TXT");
    // Ours moved away and another put under its name; and one deleted by the program and made
    // again by someone else.
    fs::rename(folder.path() / "PLANNET.TXT", folder.path() / "MOVED.TXT");
    folder.write("PLANNET.TXT", "someone else's\r\n");
    files->deleteFile("PLANSCR.TXT");
    folder.write("PLANSCR.TXT", "another run's\r\n");
    const auto before = test::folderFiles(folder);
    removeCreatedWorkFiles();
    EXPECT_EQ(test::folderFiles(folder), before);
}

TEST_F(CreatedWorkFiles, AFileDeletedAndForgottenIsNoLongerTheProgramsToRemove) {
    open("PLANNET.TXT");
    forgetCreatedFile("PLANNET.TXT");
    removeCreatedWorkFiles();
    EXPECT_TRUE(fs::exists(folder.path() / "PLANNET.TXT"));
}

// The record's room is a stated limit: a name that does not fit, or a file that would be made
// with every place taken, is refused before anything is created, since no ending could remove it.
TEST_F(CreatedWorkFiles, ANameThatDoesNotFitTheRecordIsRefusedAndNothingMade) {
    const std::string longest(createdFileNameRoom - 1, 'N');
    const std::string tooLong(createdFileNameRoom, 'N');
    open(longest);
    EXPECT_EQ(test::failureNumberOf([&] { open(tooLong); }), err::BadFileName);
    EXPECT_FALSE(fs::exists(folder.path() / tooLong));
    removeCreatedWorkFiles();
    EXPECT_TRUE(test::folderFiles(folder).empty()) << "the longest name was not recorded";
}

TEST_F(CreatedWorkFiles, AFileThatFindsTheRecordFullIsNotMade) {
    for (std::size_t file = 0; file < createdFileRoom; ++file) {
        open("WORK" + std::to_string(file) + ".TXT");
    }
    EXPECT_EQ(test::failureNumberOf([&] { open("ONEMORE.TXT"); }), err::TooManyFiles);
    EXPECT_FALSE(fs::exists(folder.path() / "ONEMORE.TXT"));
    // A name recorded already takes no new place, and one forgotten gives its place back.
    open("WORK0.TXT");
    files->deleteFile("WORK1.TXT");
    open("ONEMORE.TXT");
    removeCreatedWorkFiles();
    EXPECT_TRUE(test::folderFiles(folder).empty());
}

}  // namespace
}  // namespace vqr
