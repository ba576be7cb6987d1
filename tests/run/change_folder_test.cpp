/*
 * Checks that changeFolder enters a folder given as a UTF-8 path and returns an empty string, or
 * else returns a one-line reason and leaves the current folder unchanged.
 */
#include "run/change_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace vqr {
namespace {

namespace fs = std::filesystem;

class ChangeFolder : public testing::Test {
  protected:
    // Members are destroyed in reverse order, so restored goes before the temporary folder does.
    test::TempDir folder;
    test::CurrentDirectory restored{fs::current_path()};
};

TEST_F(ChangeFolder, EntersAFolderWhateverCharactersItsNameHas) {
    for (const char8_t* name : {u8"League", u8"Liga \u00c6r\u00f8 \u2606", u8"\u661f\u56e2"}) {
        const fs::path league = folder.path() / fs::path(name);
        fs::create_directory(league);
        SCOPED_TRACE(test::utf8Path(league));
        EXPECT_EQ(changeFolder(test::utf8Path(league)), "");
        EXPECT_TRUE(fs::equivalent(fs::current_path(), league));
    }
}

TEST_F(ChangeFolder, SaysWhyItCannotAndStaysWhereItWas) {
    // An existing file serves as a path that is present but not a folder.
    folder.write("VANTALLY.DAT", "");
    ASSERT_EQ(changeFolder(test::utf8Path(folder.path())), "");
    for (const char* path : {"MISSING", "VANTALLY.DAT", ""}) {
        SCOPED_TRACE(path);
        const std::string why = changeFolder(path);
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(why.find('\n'), std::string::npos) << why;
        EXPECT_TRUE(fs::equivalent(fs::current_path(), folder.path()));
    }
}

}  // namespace
}  // namespace vqr
