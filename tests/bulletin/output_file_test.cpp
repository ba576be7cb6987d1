#include "bulletin/output_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "common/fd_io.h"
#include "intake/system_file_layer.h"
#include "support/league_files.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

namespace fs = std::filesystem;

void writeTo(const OutputFile& file, std::string_view bytes) {
    ASSERT_TRUE(writeAll(file.fd(), bytes));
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
        const auto before = test::folderFiles(folder).size();
        const std::unique_ptr<OutputFile> file = create(name);
        ASSERT_TRUE(file);
        EXPECT_FALSE(file->writesDirectly());
        writeTo(*file, "line\r\nline\n\x1a");
        EXPECT_EQ(file->replace(), "");
        EXPECT_EQ(folder.read(name), "line\r\nline\n\x1a");
        EXPECT_EQ(test::folderFiles(folder).size(), before) << "no temporary file is left";
    }
}

// The report is written beside the target until it replaces it; dropped before, it leaves the
// folder as it was.
TEST_F(OutputFileTest, ARunThatDoesNotReplaceItLeavesTheFolderAsItWas) {
    folder.write("REPORT.TXT", "an earlier report");
    const auto before = test::folderFiles(folder);
    {
        const std::unique_ptr<OutputFile> file = create("REPORT.TXT");
        ASSERT_TRUE(file);
        writeTo(*file, "half a report");
        EXPECT_EQ(test::folderFiles(folder).size(), 2u);
    }
    EXPECT_EQ(test::folderFiles(folder), before);
}

// Two runs with the same output each have a temporary file of their own: one's end does not
// take the other's, and each replaces the target with its own report.
TEST_F(OutputFileTest, TwoOutputsOfOneFileEachWriteTheirOwn) {
    folder.write("REPORT.TXT", "an earlier report");
    std::unique_ptr<OutputFile> first = create("REPORT.TXT");
    std::unique_ptr<OutputFile> second = create("REPORT.TXT");
    ASSERT_TRUE(first && second);
    writeTo(*first, "the first report");
    writeTo(*second, "the second report");
    EXPECT_EQ(test::folderFiles(folder).size(), 3u);
    first.reset();
    EXPECT_EQ(folder.read("REPORT.TXT"), "an earlier report");
    EXPECT_EQ(second->replace(), "");
    EXPECT_EQ(folder.read("REPORT.TXT"), "the second report");
    second.reset();
    EXPECT_EQ(test::folderFiles(folder).size(), 1u);
}

// A file left where a temporary file might be looked for, as a second name of another file, is
// not written through.
TEST_F(OutputFileTest, AFileLeftBesideTheTargetIsNotWrittenThrough) {
    folder.write("OTHER.TXT", "another file");
    fs::create_hard_link(folder.path() / "OTHER.TXT", folder.path() / "REPORT.TXT.tmp");
    const std::unique_ptr<OutputFile> file = create("REPORT.TXT");
    ASSERT_TRUE(file);
    writeTo(*file, "the report");
    EXPECT_EQ(file->replace(), "");
    EXPECT_EQ(folder.read("OTHER.TXT"), "another file");
    EXPECT_EQ(folder.read("REPORT.TXT"), "the report");
}

// The target is known as a file: by its identity where it is there, by its folder and name
// where it is still to be made.
TEST_F(OutputFileTest, KnowsWhichFileItIs) {
    folder.write("OTHER.TXT", "another file");
    const test::CurrentDirectory inside(folder.path());
    const std::unique_ptr<OutputFile> made = create("PLANNET.TXT");
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->isNamed("PLANNET.TXT"));
    EXPECT_FALSE(made->isNamed("PLANREG.TXT"));
    EXPECT_FALSE(made->isNamed("OTHER.TXT"));

    const std::unique_ptr<OutputFile> there = create("OTHER.TXT");
    ASSERT_TRUE(there);
    const std::unique_ptr<FileLayer> files = systemFileLayer();
    EXPECT_TRUE(there->isFile(files->openForReading("OTHER.TXT")->identity()));
    EXPECT_TRUE(there->isNamed("OTHER.TXT"));
    folder.write("THIRD.TXT", "a third file");
    EXPECT_FALSE(there->isFile(files->openForReading("THIRD.TXT")->identity()));
}

// A refusal names the target by its absolute path, however it was written; a folder in its
// place is refused.
TEST_F(OutputFileTest, SaysWhichFileItCannotWriteAndWhy) {
    const test::CurrentDirectory inside(folder.path());
    std::string why;
    EXPECT_FALSE(OutputFile::create(test::utf8Path(fs::path("MISSING") / "REPORT.TXT"), why));
    const std::string expected =
        folder.withPathFor(test::utf8Path(fs::path("{}") / "MISSING" / "REPORT.TXT") + ": ", "{}");
    EXPECT_TRUE(why.starts_with(expected)) << why;
    EXPECT_GT(why.size(), expected.size());
    EXPECT_NE(why.back(), '.') << why;

    fs::create_directory(folder.path() / "REPORT.TXT");
    EXPECT_FALSE(OutputFile::create("REPORT.TXT", why));
    EXPECT_TRUE(fs::is_directory(folder.path() / "REPORT.TXT"));
}

}  // namespace
}  // namespace vqr
