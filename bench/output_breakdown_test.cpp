/*
 * Runs breakDownOutput over a table of short byte strings, one test for each row. A row names only
 * the kinds it expects, and the test body goes through all kinds, so bytes that land in an
 * unlisted kind fail the row as well. The sum over the kinds is checked against the input's
 * length.
 */
#include "output_breakdown.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vqr::bench {
namespace {

struct BreakdownCase {
    const char* what;
    std::string bytes;
    std::vector<std::pair<ByteKind, KindTally>> expected;  // every other kind: none
};

// GoogleTest finds this by argument-dependent lookup and prints the row's description instead of
// its raw escape bytes.
void PrintTo(const BreakdownCase& c, std::ostream* out) {
    *out << c.what;
}

class BreakDownOutput : public testing::TestWithParam<BreakdownCase> {};

TEST_P(BreakDownOutput, SortsEveryByteIntoItsKind) {
    const BreakdownCase& c = GetParam();
    const OutputBreakdown breakdown = breakDownOutput(c.bytes);
    // The cast relies on the enumerators running from 0 without gaps and on byteKindCount matching
    // them; a new kind needs both the count and rows here updated.
    for (std::size_t k = 0; k < byteKindCount; ++k) {
        const auto kind = static_cast<ByteKind>(k);
        SCOPED_TRACE(std::string(byteKindName(kind)));
        // Starts at zero bytes and zero count, which is what a kind missing from the row must
        // show.
        KindTally expected;
        for (const auto& [expectedKind, tally] : c.expected) {
            if (expectedKind == kind) {
                expected = tally;
            }
        }
        EXPECT_EQ(breakdown[kind].bytes, expected.bytes);
        EXPECT_EQ(breakdown[kind].count, expected.count);
    }
    EXPECT_EQ(breakdown.totalBytes(), c.bytes.size());
}

// Each pair of numbers is bytes, then characters or sequences. In the row of cursor moves the
// eight sequences take 8 + 3 + 4 + 5 + 5 + 4 + 3 + 3 = 35 bytes, and CR, BS and LF add 3, giving
// 38 and 11. Literals are split after \x1b where a hex digit follows, because the escape would
// otherwise swallow it: \x1bD would be read as one number.
INSTANTIATE_TEST_SUITE_P(
    Sequences, BreakDownOutput,
    testing::Values(
        BreakdownCase{"nothing", "", {}},
        BreakdownCase{
            "letters and blanks", "Id  x", {{ByteKind::Glyph, {3, 3}}, {ByteKind::Blank, {2, 2}}}},
        BreakdownCase{"a box-drawing glyph is one character of three bytes",
                      "\xe2\x94\x80\xe2\x95\x90",
                      {{ByteKind::Glyph, {6, 2}}}},
        BreakdownCase{"cursor moves",
                      "\x1b[12;28H\x1b[H\x1b[3C\x1b[12d\x1b[40G\x1b[2A\x1b[B\x1b[D\r\b\n",
                      {{ByteKind::CursorMove, {38, 11}}}},
        BreakdownCase{"index, next line and reverse index",
                      "\x1b"
                      "D\x1b"
                      "E\x1b"
                      "M",
                      {{ByteKind::CursorMove, {6, 3}}}},
        BreakdownCase{
            "a colour between glyphs",
            "A\x1b[0;97;40m B",
            {{ByteKind::Glyph, {2, 2}}, {ByteKind::Color, {10, 1}}, {ByteKind::Blank, {1, 1}}}},
        BreakdownCase{"screen and line erases", "\x1b[2J\x1b[K", {{ByteKind::Erase, {7, 2}}}},
        BreakdownCase{"a scroll region, a scroll and the region's reset",
                      "\x1b[1;49r\x1b[2S\x1b[r",
                      {{ByteKind::Scroll, {14, 3}}}},
        BreakdownCase{"private modes", "\x1b[?1049h\x1b[?7l", {{ByteKind::Mode, {13, 2}}}},
        BreakdownCase{"a mode without the question mark is another sequence",
                      "\x1b[4h",
                      {{ByteKind::OtherEscape, {4, 1}}}},
        BreakdownCase{"two-byte escapes and a cursor report request",
                      "\x1b"
                      "7\x1b"
                      "8\x1b[6n",
                      {{ByteKind::OtherEscape, {8, 3}}}},
        BreakdownCase{"other control characters", "\a\x7f", {{ByteKind::Control, {2, 2}}}},
        BreakdownCase{"a sequence cut off at the end",
                      "x\x1b[12;2",
                      {{ByteKind::Glyph, {1, 1}}, {ByteKind::OtherEscape, {6, 1}}}},
        BreakdownCase{"a sequence broken by a control character",
                      "\x1b[1\aA",
                      {{ByteKind::OtherEscape, {3, 1}},
                       {ByteKind::Control, {1, 1}},
                       {ByteKind::Glyph, {1, 1}}}},
        BreakdownCase{"a lone escape at the end", "\x1b", {{ByteKind::OtherEscape, {1, 1}}}}));

}  // namespace
}  // namespace vqr::bench
