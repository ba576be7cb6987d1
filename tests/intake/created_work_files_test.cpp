#include "intake/created_work_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "intake/file_layer.h"
#include "intake/system_file_layer.h"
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

}  // namespace
}  // namespace vqr
