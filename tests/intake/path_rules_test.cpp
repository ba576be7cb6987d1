/*
 * Runs splitReadPath over a table of paths and checks the parts it returns or the failure it
 * throws. No disk is involved: the depth of the current directory comes from a callback that
 * answers with fixed numbers and notes who asked. Each row therefore also fixes when the callback
 * is used, which is only for a path that climbs above its starting folder. The same kinds of path
 * are tried with drive letters honoured and without, since that changes what "c:" and a leading
 * "//" mean.
 */
#include "intake/path_rules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/failure.h"
#include "support/failure_number.h"

namespace vqr {
namespace {

// Names of at most 8 bytes, paths of fewer than 24: small enough to write the cases out.
constexpr PathLimits limits{8, 24};

struct SplitCase {
    const char* title;
    std::string path;
    DriveLetters drives;
    int failure;  // 0 when the path is well formed
    // '\0' when the path names no drive; a letter comes back in upper case, so "c:B" gives 'C'.
    // Refused rows put 0 here and in the two flags below, where nothing compares them.
    char drive;
    bool network;
    bool absolute;
    // "." and ".." are kept as components, not resolved: "A/../B" gives three.
    std::vector<std::string> components;
    std::string depthsAsked;  // the drives whose current depth was asked for, '.' for the current
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.title;
}

class SplitReadPath : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitReadPath, TakesThePathApartOrFailsByTheFirstRuleBroken) {
    const SplitCase& c = GetParam();
    std::string asked;
    // The current directory of drive C lies one directory below its root, every other two.
    const CurrentDepth depth = [&](char drive) -> std::size_t {
        // Appends on each call, so asking twice would show as ".." and fail a row that expects
        // ".".
        asked += drive == '\0' ? '.' : drive;
        return drive == 'C' ? 1 : 2;
    };
    // Keeps its default values when the split throws, hence the comparison of parts only for rows
    // with failure 0.
    PathParts parts;
    EXPECT_EQ(
        test::failureNumberOf([&] { parts = splitReadPath(c.path, limits, c.drives, depth); }),
        c.failure);
    if (c.failure == 0) {
        EXPECT_EQ(parts.drive, c.drive);
        EXPECT_EQ(parts.network, c.network);
        EXPECT_EQ(parts.absolute, c.absolute);
        EXPECT_EQ(parts.components, c.components);
    }
    // Checked for refused paths too, so a row also pins down how far the split got before it
    // failed.
    EXPECT_EQ(asked, c.depthsAsked);
}

// Under `none` a path with a drive fails with DeviceUnavailable and "//HOST/B" is a plain absolute
// path; under `honoured` the same start makes a share.
constexpr DriveLetters none = DriveLetters::None;
constexpr DriveLetters honoured = DriveLetters::Honoured;

// Climbing is measured against the callback's depths: "../../B" needs 2 and the current folder has
// 2, so it passes, while "c:../../B" needs 2 where C has 1 and is refused. The length limit counts
// the drive: c:\ABCDEFGH\ABCDEFGH\ABC is 3+8+1+8+1+3 = 24 bytes, one too many, and the row ending
// in AB has 23. A share's root is host and share name together, so ".." straight after LEAGUE is
// refused without asking for a depth.
const SplitCase splitCases[] = {
    {"relative, not climbing above here",
     "A\\B.TXT",
     none,
     0,
     '\0',
     false,
     false,
     {"A", "B.TXT"},
     ""},
    {"relative, climbing back to here",
     "A/../B",
     none,
     0,
     '\0',
     false,
     false,
     {"A", "..", "B"},
     ""},
    {"climbing above here after going down",
     "A/../../B",
     none,
     0,
     '\0',
     false,
     false,
     {"A", "..", "..", "B"},
     "."},
    {"absolute, dots kept", "/A/./../B", none, 0, '\0', false, true, {"A", ".", "..", "B"}, ""},
    {"climbing to the root from here",
     "../../B",
     none,
     0,
     '\0',
     false,
     false,
     {"..", "..", "B"},
     "."},
    {"climbing above the root from here", "../../../B", none, err::BadFileName, 0, 0, 0, {}, "."},
    {"a drive where there are none", "c:B", none, err::DeviceUnavailable, 0, 0, 0, {}, ""},
    {"a malformed path before its drive", "c:../../../B", none, err::BadFileName, 0, 0, 0, {}, "C"},
    {"two separators where there are no shares",
     "//HOST/B",
     none,
     0,
     '\0',
     false,
     true,
     {"HOST", "B"},
     ""},
    {"a drive, relative to its own current folder",
     "c:B",
     honoured,
     0,
     'C',
     false,
     false,
     {"B"},
     ""},
    {"a drive's own current folder is its depth",
     "d:../../B",
     honoured,
     0,
     'D',
     false,
     false,
     {"..", "..", "B"},
     "D"},
    {"above a drive's root", "c:../../B", honoured, err::BadFileName, 0, 0, 0, {}, "C"},
    {"a drive, absolute", "e:\\A\\B", honoured, 0, 'E', false, true, {"A", "B"}, ""},
    {"the current drive's root", "\\A", honoured, 0, '\0', false, true, {"A"}, ""},
    {"a share", "\\\\HOST\\LEAGUE\\B", honoured, 0, '\0', true, true, {"HOST", "LEAGUE", "B"}, ""},
    {"a share, forward",
     "//HOST/LEAGUE/X/../B",
     honoured,
     0,
     '\0',
     true,
     true,
     {"HOST", "LEAGUE", "X", "..", "B"},
     ""},
    {"above a share's root",
     "\\\\HOST\\LEAGUE\\..\\B",
     honoured,
     err::BadFileName,
     0,
     0,
     0,
     {},
     ""},
    {"a share without its name", "\\\\HOST", honoured, err::BadFileName, 0, 0, 0, {}, ""},
    {"a share named by a dot", "\\\\HOST\\.\\B", honoured, err::BadFileName, 0, 0, 0, {}, ""},
    {"a name over the limit", "ABCDEFGHI", honoured, err::BadFileName, 0, 0, 0, {}, ""},
    {"a path over the limit, its drive counted",
     "c:\\ABCDEFGH\\ABCDEFGH\\ABC",
     honoured,
     err::BadFileName,
     0,
     0,
     0,
     {},
     ""},
    {"a path just within the limit",
     "c:\\ABCDEFGH\\ABCDEFGH\\AB",
     honoured,
     0,
     'C',
     false,
     true,
     {"ABCDEFGH", "ABCDEFGH", "AB"},
     ""},
    {"a colon after the drive", "c:A:B", honoured, err::BadFileName, 0, 0, 0, {}, ""},
    {"empty", "", honoured, err::BadFileNameOrNumber, 0, 0, 0, {}, ""},
};
INSTANTIATE_TEST_SUITE_P(Cases, SplitReadPath, ::testing::ValuesIn(splitCases));

}  // namespace
}  // namespace vqr
