#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bulletin/output_file.h"
#include "common/ending_signals.h"
#include "common/fd_io.h"
#include "support/league_files.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

// The null device is written into, as a redirection to it would be: no file takes its name.
TEST(OutputFileWin32, TheNullDeviceIsWrittenIntoDirectly) {
    test::TempDir folder;
    const test::CurrentDirectory inside(folder.path());
    std::string why;
    const std::unique_ptr<OutputFile> file = OutputFile::create("NUL", why);
    ASSERT_TRUE(file) << why;
    EXPECT_TRUE(file->writesDirectly());
    EXPECT_TRUE(writeAll(file->fd(), "the report"));
    EXPECT_EQ(file->replace(), "");
    EXPECT_TRUE(test::folderFiles(folder).empty());
}

// File names are compared as the file system compares them: letters in either case.
TEST(OutputFileWin32, AWorkFileInOtherLettersIsTheWorkFile) {
    test::TempDir folder;
    const test::CurrentDirectory inside(folder.path());
    std::string why;
    const std::unique_ptr<OutputFile> file = OutputFile::create("plannet.txt", why);
    ASSERT_TRUE(file) << why;
    EXPECT_TRUE(file->isNamed("PLANNET.TXT"));
    EXPECT_FALSE(file->isNamed("PLANREG.TXT"));
}

// A replaced file keeps its attributes, as its permission bits are kept on POSIX.
TEST(OutputFileWin32, AReplacedFileKeepsItsAttributes) {
    test::TempDir folder;
    const std::filesystem::path target = folder.write("REPORT.TXT", "an earlier report");
    ASSERT_TRUE(::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_HIDDEN));
    std::string why;
    const std::unique_ptr<OutputFile> file = OutputFile::create(test::utf8Path(target), why);
    ASSERT_TRUE(file) << why;
    EXPECT_TRUE(writeAll(file->fd(), "the report"));
    EXPECT_EQ(file->replace(), "");
    EXPECT_EQ(folder.read("REPORT.TXT"), "the report");
    EXPECT_NE(::GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

// A folder of a fixed name: the death test's child runs the test again from its start, where a
// folder of a name of its own would be another folder.
std::filesystem::path endingFolder() {
    return std::filesystem::temp_directory_path() / "vqrinfo-output-file-ending";
}

// In a console of its own (the console's events come only to a program on one), a run whose
// report is half written is ended by Ctrl-C; exits with 99 if it is not.
[[noreturn]] void endWhileWriting() {
    ::FreeConsole();
    ::AllocConsole();
    installEndingSignals();
    std::string why;
    const std::unique_ptr<OutputFile> file =
        OutputFile::create(test::utf8Path(endingFolder() / "REPORT.TXT"), why);
    if (!file || !writeAll(file->fd(), "half a report")) {
        ::ExitProcess(98);
    }
    ::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    ::Sleep(2000);
    ::ExitProcess(99);
}

// Ctrl-C, like the console closed, removes the temporary file among the ending actions.
TEST(OutputFileWin32, AnEndingFromTheConsoleRemovesTheTemporaryFile) {
    const std::filesystem::path folder = endingFolder();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "REPORT.TXT", std::ios::binary) << "an earlier report";
    EXPECT_EXIT(endWhileWriting(), testing::ExitedWithCode(static_cast<int>(STATUS_CONTROL_C_EXIT)),
                "");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(test::utf8Path(entry.path().filename()));
    }
    EXPECT_EQ(names, std::vector<std::string>{"REPORT.TXT"});
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vqr
