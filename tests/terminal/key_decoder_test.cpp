#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vqr {
namespace {

struct DecodeCase {
    const char* what;
    std::vector<std::string> reads;  // the bytes as they come, read by read
    std::vector<Key> keys;           // the keys, once the input has fallen silent
};

void PrintTo(const DecodeCase& c, std::ostream* out) {
    *out << c.what;
}

std::vector<Key> decodeAll(KeyDecoder& decoder, const std::vector<std::string>& reads) {
    std::vector<Key> keys;
    for (const std::string& bytes : reads) {
        decoder.feed(bytes);
        while (auto key = decoder.nextKey()) {
            keys.push_back(*key);
        }
    }
    decoder.resolvePartial();
    while (auto key = decoder.nextKey()) {
        keys.push_back(*key);
    }
    return keys;
}

class KeyDecoderTable : public testing::TestWithParam<DecodeCase> {};

TEST_P(KeyDecoderTable, GivesTheKeys) {
    KeyDecoder decoder;
    EXPECT_EQ(decodeAll(decoder, GetParam().reads), GetParam().keys);
    EXPECT_FALSE(decoder.holdsPartial());
}

Key ext(std::uint8_t scanCode) {
    return extendedKey(scanCode);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, KeyDecoderTable,
    testing::Values(
        DecodeCase{"ordinary bytes, one key each", {"aY\r"}, {"a", "Y", "\r"}},
        DecodeCase{"a zero byte is a key", {std::string(1, '\0')}, {std::string(1, '\0')}},
        DecodeCase{"xterm arrows, CSI form",
                   {"\x1b[A\x1b[B\x1b[C\x1b[D"},
                   {ext(72), ext(80), ext(77), ext(75)}},
        DecodeCase{"xterm arrows, SS3 form",
                   {"\x1bOA\x1bOB\x1bOC\x1bOD"},
                   {ext(72), ext(80), ext(77), ext(75)}},
        DecodeCase{"xterm Home and End",
                   {"\x1b[H\x1b[F\x1bOH\x1bOF"},
                   {ext(71), ext(79), ext(71), ext(79)}},
        DecodeCase{"modifiers are dropped",
                   {"\x1b[1;5A\x1b[1;2H\x1b[5;5~\x1b[1;3P"},
                   {ext(72), ext(71), ext(73), ext(59)}},
        DecodeCase{
            "tmux/screen and Linux console Home and End", {"\x1b[1~\x1b[4~"}, {ext(71), ext(79)}},
        DecodeCase{"rxvt Home and End", {"\x1b[7~\x1b[8~"}, {ext(71), ext(79)}},
        DecodeCase{"Insert, Delete, PgUp, PgDn",
                   {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~"},
                   {ext(82), ext(83), ext(73), ext(81)}},
        DecodeCase{
            "F1-F4, SS3 form", {"\x1bOP\x1bOQ\x1bOR\x1bOS"}, {ext(59), ext(60), ext(61), ext(62)}},
        DecodeCase{"F1-F12, VT220 form",
                   {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~"
                    "\x1b[21~\x1b[23~\x1b[24~"},
                   {ext(59), ext(60), ext(61), ext(62), ext(63), ext(64), ext(65), ext(66), ext(67),
                    ext(68), ext(133), ext(134)}},
        DecodeCase{"F1-F5, Linux console form",
                   {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"},
                   {ext(59), ext(60), ext(61), ext(62), ext(63)}},
        DecodeCase{"an unknown complete sequence gives no key",
                   {"\x1b[99~x\x1b[?1;2cy\x1b[Gz"},
                   {"x", "y", "z"}},
        DecodeCase{"a sequence split across reads is joined",
                   {"\x1b", "[", "1", "5", "~", "q"},
                   {ext(63), "q"}},
        DecodeCase{"SS3 split across reads", {"\x1bO", "A"}, {ext(72)}},
        DecodeCase{"a lone ESC is the ESC key once the input is silent", {"\x1b"}, {"\x1b"}},
        DecodeCase{"ESC before an ordinary byte", {"\x1bx"}, {"\x1b", "x"}},
        DecodeCase{"ESC O before a control byte keeps the byte", {"\x1bO\r"}, {"\x1b", "O", "\r"}},
        DecodeCase{"two ESC keys", {"\x1b\x1b"}, {"\x1b", "\x1b"}},
        DecodeCase{"ESC [ left unfinished", {"\x1b["}, {"\x1b", "["}},
        DecodeCase{"a sequence broken off by a control byte drops its start", {"\x1b[1\r"}, {"\r"}},
        DecodeCase{"a run of parameters too long for a key is dropped",
                   {"\x1b[" + std::string(40, '1') + "Ak"},
                   {"k"}},
        DecodeCase{"an overlong run that comes in pieces is dropped whole, its final byte too",
                   {"\x1b[" + std::string(40, '1'), std::string(30, '2'), ";3", "Ak"},
                   {"k"}},
        DecodeCase{"an overlong run ends at a byte that cannot belong to it",
                   {"\x1b[" + std::string(40, '1'), "9\x1b[A"},
                   {ext(72)}},
        DecodeCase{"a position report is F3 with modifiers when none was asked for",
                   {"\x1b[1;2R"},
                   {ext(61)}}));

TEST(KeyDecoder, HoldsAnUnfinishedSequenceUntilItEnds) {
    KeyDecoder decoder;
    decoder.feed("\x1b[2");
    EXPECT_TRUE(decoder.holdsPartial());
    EXPECT_EQ(decoder.nextKey(), std::nullopt);
    decoder.feed("4~");
    EXPECT_FALSE(decoder.holdsPartial());
    EXPECT_EQ(decoder.nextKey(), extendedKey(134));
}

TEST(KeyDecoder, ASilenceEndsTheDroppingOfAnOverlongRun) {
    KeyDecoder decoder;
    decoder.feed("\x1b[" + std::string(40, '1'));
    EXPECT_TRUE(decoder.holdsPartial());
    decoder.resolvePartial();
    EXPECT_FALSE(decoder.holdsPartial());
    decoder.feed("12");
    EXPECT_EQ(decoder.nextKey(), "1");
    EXPECT_EQ(decoder.nextKey(), "2");
}

TEST(KeyDecoder, TakesTheAskedForCursorReportAndKeepsTheKeysAroundIt) {
    KeyDecoder decoder;
    decoder.expectCursorReport(true);
    decoder.feed("a\x1b[12;");
    EXPECT_EQ(decoder.takeCursorReport(), std::nullopt);
    decoder.feed("34Rb\x1b[1;2R");
    EXPECT_EQ(decoder.takeCursorReport(), (CursorReport{12, 34}));
    EXPECT_EQ(decoder.nextKey(), "a");
    EXPECT_EQ(decoder.nextKey(), "b");
    // Only one report was asked for: the next one is a key again.
    EXPECT_EQ(decoder.nextKey(), extendedKey(61));
    EXPECT_EQ(decoder.takeCursorReport(), std::nullopt);
}

}  // namespace
}  // namespace vqr
