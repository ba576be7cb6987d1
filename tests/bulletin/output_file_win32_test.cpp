#include "bulletin/output_file.h"

#include <io.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "support/league_files.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

namespace fs = std::filesystem;

void writeTo(const OutputFile& file, std::string_view bytes) {
    ASSERT_EQ(::_write(file.fd(), bytes.data(), static_cast<unsigned>(bytes.size())),
              static_cast<int>(bytes.size()));
}

class OutputFileTest : public testing::Test {
  protected:
    std::unique_ptr<OutputFile> create(const std::string& name) {
        std::string why;
        std::unique_ptr<OutputFile> file =
            OutputFile::create(test::utf8Path(folder.path() / name), why);
        EXPECT_TRUE(file) << why;
        return file;
    }
    test::TempDir folder;
};

TEST_F(OutputFileTest, ReplacesTheFileWithTheWholeReportByteForByte) {
    for (const std::string name : {"REPORT.TXT", "Bericht \xc3\xa4\xe2\x98\x86.ans"}) {
        SCOPED_TRACE(name);
        folder.write(name, "an earlier report");
        const std::unique_ptr<OutputFile> file = create(name);
        ASSERT_TRUE(file);
        writeTo(*file, "line\r\nline\n\x1a");
        EXPECT_EQ(file->replace(), "");
        EXPECT_EQ(folder.read(name), "line\r\nline\n\x1a");
        EXPECT_FALSE(fs::exists(folder.path() / (name + ".tmp")));
    }
}

TEST_F(OutputFileTest, ARunThatDoesNotReplaceItLeavesTheFileAsItWas) {
    folder.write("REPORT.TXT", "an earlier report");
    const auto before = test::folderFiles(folder);
    {
        const std::unique_ptr<OutputFile> file = create("REPORT.TXT");
        ASSERT_TRUE(file);
        writeTo(*file, "half a report");
        EXPECT_TRUE(fs::exists(folder.path() / "REPORT.TXT.tmp"));
    }
    EXPECT_EQ(test::folderFiles(folder), before);
}

// A file left at FILE.tmp that is a second name of another file is not written through.
TEST_F(OutputFileTest, StartsTheTemporaryFileAfresh) {
    folder.write("OTHER.TXT", "another file");
    ASSERT_TRUE(::CreateHardLinkW((folder.path() / "REPORT.TXT.tmp").c_str(),
                                  (folder.path() / "OTHER.TXT").c_str(), nullptr));
    const std::unique_ptr<OutputFile> file = create("REPORT.TXT");
    ASSERT_TRUE(file);
    writeTo(*file, "the report");
    EXPECT_EQ(file->replace(), "");
    EXPECT_EQ(folder.read("OTHER.TXT"), "another file");
    EXPECT_EQ(folder.read("REPORT.TXT"), "the report");
}

TEST_F(OutputFileTest, SaysWhyItCannotCreateOrReplace) {
    std::string why;
    EXPECT_FALSE(OutputFile::create(test::utf8Path(folder.path() / "MISSING" / "REPORT.TXT"), why));
    EXPECT_FALSE(why.empty());
    EXPECT_NE(why.back(), '.') << why;

    fs::create_directory(folder.path() / "REPORT.TXT");
    const std::unique_ptr<OutputFile> file = create("REPORT.TXT");
    ASSERT_TRUE(file);
    EXPECT_NE(file->replace(), "") << "a folder is in the way";
    EXPECT_TRUE(fs::is_directory(folder.path() / "REPORT.TXT"));
}

}  // namespace
}  // namespace vqr
