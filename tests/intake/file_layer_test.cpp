// The rules every platform's file layer keeps, run against the file layer of the system the tests
// run on; the rows and tests of one platform's file layer alone are in file_layer_posix_test.cpp
// and file_layer_win32_test.cpp.
#include "intake/file_layer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/failure.h"
#include "support/failure_number.h"
#include "support/file_layer_folder.h"
#include "support/opening_rows.h"

namespace vqr {
namespace {

namespace fs = std::filesystem;

using test::contentsOf;
using test::failureNumberOf;
using test::OpenCase;

using EveryFileLayer = test::FileLayerFolder;

// One base brings `files` and `folder`, the other the row; gtest builds a new object of this class
// for each row.
class OpeningRule : public test::FileLayerFolder, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpeningRule, DecidesByTheFirstRowThatApplies) {
    const OpenCase& c = GetParam();
    std::unique_ptr<OpenFile> file;
    // The assignment sits inside the callable so that a throw is turned into its number and leaves
    // `file` null. A row expecting success has failure 0, which is also what must come back when
    // nothing is thrown.
    EXPECT_EQ(failureNumberOf([&] { file = files->openForReading(c.path); }), c.failure);
    if (c.failure == 0) {
        // The comparison above only records a mismatch and goes on, so this one has to end the
        // test before a null `file` is dereferenced.
        ASSERT_TRUE(file);
        EXPECT_EQ(contentsOf(*file), c.contents);
    }
}

// A row gives its title, path, failure number and contents; the contents are compared only when
// the failure is 0, so refused rows leave them empty. Some rows settle which rule comes first:
// C:NET|.LST has to give BadFileName on a system with drives and on one without, so the malformed
// name must be noticed before the drive is considered. The rows that open tell the two files apart
// by contents: SUB\NET.LST must reach "in sub", not the "top level" file whose name differs only
// in case.
const std::vector<OpenCase> everyLayersRows = {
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
    {".. above the root", "\\..\\NET.LST", err::BadFileName, ""},
    {"malformed before a drive", "C:NET|.LST", err::BadFileName, ""},
    {"name over the limit", std::string(256, 'N'), err::BadFileName, ""},
    {"missing directory", "NOWHERE\\NET.LST", err::PathNotFound, ""},
    {"missing directory deeper", "Sub/NOWHERE/Net.Lst", err::PathNotFound, ""},
    {"a file used as a directory", "NET.LST\\X", err::PathNotFound, ""},
    {"a directory where a file is expected", "Dir", err::PathFileAccessError, ""},
    {"a directory with a trailing separator", "Sub\\", err::PathFileAccessError, ""},
    {"missing file", "MISSING.LST", err::FileNotFound, ""},
    {"missing file in a directory", "Sub/MISSING.LST", err::FileNotFound, ""},
    {"spaces are part of the name", "NET.LST ", err::FileNotFound, ""},
    {"a dot ends no name", "NET.LST.", err::FileNotFound, ""},
    {"a device's name is a file's", "CON", err::FileNotFound, ""},
    {"relative", "NET.LST", 0, "top level"},
    {"backslashes", "Sub\\Net.Lst", 0, "in sub"},
    {"mixed separators", ".\\Sub/Net.Lst", 0, "in sub"},
    {"upper case for a mixed-case path", "SUB\\NET.LST", 0, "in sub"},
    {"lower case for an upper-case name", "net.lst", 0, "top level"},
    {"either case in one path", "sub\\NET.lst", 0, "in sub"},
    {"climbing back", "Sub/../NET.LST", 0, "top level"},
    {"doubled separators", "Sub//Net.Lst", 0, "in sub"},
};

// platformOpeningRows is defined by the test file of the platform being built, so a test program
// must link exactly one such definition. Its rows go after the shared ones, on a copy that leaves
// everyLayersRows as it is.
std::vector<OpenCase> allRows() {
    std::vector<OpenCase> rows = everyLayersRows;
    const std::vector<OpenCase> own = test::platformOpeningRows();
    rows.insert(rows.end(), own.begin(), own.end());
    return rows;
}
INSTANTIATE_TEST_SUITE_P(Rows, OpeningRule, ::testing::ValuesIn(allRows()));

// A path that leads to no file: the failure, and a cause that names the path as the configuration
// holds it and where it ends, with the folders by their full paths.
struct MissingCase {
    // Used only by PrintTo, to name the row in gtest's messages.
    const char* title;
    // "{folder}" stands for the current folder's full path, "/" after it for the system's
    // separator; a path without it is relative.
    std::string path;
    // Never 0 in these rows, since the test counts a path that opens as a failure.
    int failure;
    // The whole expected text, with "{folder}" marks that are filled in just as those of the path
    // are.
    std::string cause;
};
// gtest finds this by the argument's type; without it a failing row would be shown as raw bytes.
void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << c.title;
}

class MissingPath : public test::FileLayerFolder,
                    public ::testing::WithParamInterface<MissingCase> {
  protected:
    // `text` with each "{folder}", and each "/" after one, as the file layer shows them.
    std::string resolved(const std::string& text) const {
        // For "{folder}/A: no {folder}/B" the loop adds an empty piece, the folder, "/A: no ", the
        // folder again and "/B", with both slashes turned into the system's separator.
        constexpr std::string_view mark = "{folder}";
        std::string result;
        std::size_t from = 0;
        bool afterMark = false;
        for (;;) {
            const std::size_t at = text.find(mark, from);
            // At the last piece npos is passed on as the count, which substr takes as everything
            // to the end.
            std::string piece = text.substr(from, at == std::string::npos ? at : at - from);
            for (char& c : piece) {
                // Text before the first mark keeps its slashes, so a relative path stays as it was
                // written. The cast is needed because the preferred separator is a wide character
                // on Windows.
                c = afterMark && c == '/' ? static_cast<char>(fs::path::preferred_separator) : c;
            }
            result += piece;
            if (at == std::string::npos) {
                return result;
            }
            // Added after the replacement loop has run, so the folder's own text goes in exactly
            // as the file layer gives it.
            result += files->currentFolder();
            from = at + mark.size();
            // Stays true from here on, so a slash anywhere after the first mark is converted, not
            // just the one next to it.
            afterMark = true;
        }
    }
};

TEST_P(MissingPath, SaysWhereThePathEnds) {
    const MissingCase& c = GetParam();
    const std::string path = resolved(c.path);
    try {
        // The result is dropped because the call is expected to throw; the next line is reached
        // only if it did not.
        files->openForReading(path);
        ADD_FAILURE() << path << " opened";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), c.failure);
        // The path must be quoted with the separators it was given, while the folder is shown with
        // the system's: Sub\MISSING\GONE.LST keeps its backslashes even where the folder is
        // printed with slashes. A cause for a relative path names the current folder, not Sub, as
        // the place searched, and one for a missing folder stops at the first folder that is not
        // there.
        EXPECT_EQ(failure.causeText(), resolved(c.cause));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Causes, MissingPath,
    ::testing::Values(
        MissingCase{"a missing file", "GONE.LST", err::FileNotFound,
                    "GONE.LST was not found in {folder}"},
        MissingCase{"a missing file in a folder that is there", "Sub\\GONE.LST", err::FileNotFound,
                    "Sub\\GONE.LST was not found in {folder}"},
        MissingCase{"a missing file by its full path", "{folder}/GONE.LST", err::FileNotFound,
                    "{folder}/GONE.LST was not found"},
        MissingCase{"a missing folder", "MISSING\\GONE.LST", err::PathNotFound,
                    "MISSING\\GONE.LST: there is no folder {folder}/MISSING"},
        MissingCase{"a missing folder below one that is there", "Sub\\MISSING\\GONE.LST",
                    err::PathNotFound,
                    "Sub\\MISSING\\GONE.LST: there is no folder {folder}/Sub/MISSING"},
        MissingCase{"a missing folder by its full path", "{folder}/MISSING/GONE.LST",
                    err::PathNotFound,
                    "{folder}/MISSING/GONE.LST: there is no folder {folder}/MISSING"},
        MissingCase{"a file where a folder should be", "NET.LST\\GONE.LST", err::PathNotFound,
                    "NET.LST\\GONE.LST: {folder}/NET.LST is a file, not a folder"}));

TEST_F(EveryFileLayer, OpensAFullPathInEitherCase) {
    // Both parts below the test folder differ in case from Sub/Net.Lst on the disk, so a full path
    // must be matched folder by folder and not only in its last name.
    const std::string absolute = (folder.path() / "sub" / "NET.LST").string();
    EXPECT_EQ(contentsOf(*files->openForReading(absolute)), "in sub");
}

// A hard link gives one file two equal names, so neither the path nor its case can serve as the
// identity. It must also agree between a file opened for reading and one opened for work, while
// the file of the same name in Sub has to differ.
TEST_F(EveryFileLayer, IdentifiesAFileWhateverNameItWasOpenedBy) {
    fs::create_hard_link(folder.path() / "NET.LST", folder.path() / "PLANNET.TXT");
    const auto standings = files->openForReading("net.lst");
    const auto work = files->openWorkFile("PLANNET.TXT", WorkFileAccess::Write);
    const auto other = files->openForReading("Sub/Net.Lst");
    EXPECT_EQ(standings->identity(), work->identity());
    EXPECT_NE(standings->identity(), other->identity());
}

// Both names share one content, so emptying PLANNET.TXT would wipe NET.LST too. The opening itself
// must succeed, as it stands outside failureNumberOf; only empty() is refused, and the last check
// shows that it had not already cut the content.
TEST_F(EveryFileLayer, RefusesToEmptyAWorkFileWithASecondName) {
    fs::create_hard_link(folder.path() / "NET.LST", folder.path() / "PLANNET.TXT");
    const auto file = files->openWorkFile("PLANNET.TXT", WorkFileAccess::Write);
    EXPECT_EQ(failureNumberOf([&] { file->empty(); }), err::PathFileAccessError);
    EXPECT_EQ(folder.read("NET.LST"), "top level");
}

// A folder and an empty path must give the same numbers here as the opening rows expect for
// reading.
TEST_F(EveryFileLayer, RefusesAWorkFileThatIsNoPlainFile) {
    EXPECT_EQ(failureNumberOf([&] { files->openWorkFile("Dir", WorkFileAccess::Write); }),
              err::PathFileAccessError);
    EXPECT_EQ(failureNumberOf([&] { files->openWorkFile("", WorkFileAccess::Write); }),
              err::BadFileNameOrNumber);
}

TEST_F(EveryFileLayer, DeletesAWorkFileAndSaysWhatStoodInTheWay) {
    folder.write("PLANSCR.TXT", "x");
    files->deleteFile("PLANSCR.TXT");
    EXPECT_FALSE(fs::exists(folder.path() / "PLANSCR.TXT"));
    // The same call as before, now with nothing left to delete: a missing file is reported, not
    // passed over in silence.
    EXPECT_EQ(failureNumberOf([&] { files->deleteFile("PLANSCR.TXT"); }), err::FileNotFound);
    EXPECT_EQ(failureNumberOf([&] { files->deleteFile("Dir"); }), err::PathFileAccessError);
    EXPECT_EQ(failureNumberOf([&] { files->deleteFile(""); }), err::BadFileNameOrNumber);
    // None of the refused deletions may have touched a neighbouring file.
    EXPECT_EQ(folder.read("NET.LST"), "top level");
}

}  // namespace
}  // namespace vqr
