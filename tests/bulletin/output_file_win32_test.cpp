#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bulletin/output_file.h"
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

}  // namespace
}  // namespace vqr
