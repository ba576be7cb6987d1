/*
 * Feeds KeyDecoder bytes as terminals send them and compares the keys that come out. The tables go
 * through decodeAll, which feeds read after read, collects the finished keys and at the end calls
 * resolvePartial, which stands for the silence after the input. That silence matters because ESC
 * is both a key and the start of longer sequences, so the bytes alone do not always tell. The
 * later tests call the decoder directly to see its state between reads, or to ask for a cursor
 * report and take it apart from the keys.
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vqr {
namespace {

// One string in `reads` is one call of feed, so the way the bytes are divided is part of the case:
// "\x1b", "[", "1", "5", "~" must give the same F5 as the whole sequence in one read.
struct DecodeCase {
    const char* what;
    std::vector<std::string> reads;  // the bytes as they come, read by read
    std::vector<Key> keys;           // the keys, once the input has fallen silent
};

void PrintTo(const DecodeCase& c, std::ostream* out) {
    *out << c.what;
}

// Takes out the finished keys after each read, not just at the end, so a key given too early from
// half a sequence shows up as an extra one. The decoder belongs to the caller, who can still ask
// afterwards what it holds.
std::vector<Key> decodeAll(KeyDecoder& decoder, const std::vector<std::string>& reads) {
    std::vector<Key> keys;
    for (const std::string& bytes : reads) {
        decoder.feed(bytes);
        while (auto key = decoder.nextKey()) {
            keys.push_back(*key);
        }
    }
    // Settles what is still open. For a single "\x1b" the loop above gives nothing, since more
    // could follow, and only this call makes it the ESC key.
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
    // After the silence nothing may stay behind, or it would be joined to the next key pressed.
    EXPECT_FALSE(decoder.holdsPartial());
}

// Shortens the tables. The scan codes run on from 59 for F1 to 68 for F10, but F11 and F12 are 133
// and 134, so they cannot be counted on from F10.
Key ext(std::uint8_t scanCode) {
    return extendedKey(scanCode);
}

// How a sequence fails decides what comes out. Complete but unknown, or cut short by the silence,
// it is one ext(0); broken off by a control byte, it vanishes and the control byte is the key; too
// long, it is dropped up to and including its final byte. "\xc3" waits for "\xa9" in the next read
// and both are one key, while "\xe9" before "x" cannot be the start of a UTF-8 character and is a
// key by itself. The zero byte is built with a count, because a "\0" literal would convert to an
// empty string.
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
        DecodeCase{"an unknown complete sequence is one key",
                   {"\x1b[99~x\x1b[Gz"},
                   {ext(0), "x", ext(0), "z"}},
        DecodeCase{"a sequence split across reads is joined",
                   {"\x1b", "[", "1", "5", "~", "q"},
                   {ext(63), "q"}},
        DecodeCase{"SS3 split across reads", {"\x1bO", "A"}, {ext(72)}},
        DecodeCase{"a lone ESC is the ESC key once the input is silent", {"\x1b"}, {"\x1b"}},
        DecodeCase{"ESC before an ordinary byte is Alt and that key", {"\x1bx"}, {ext(45)}},
        DecodeCase{
            "ESC O before a control byte is Alt-O, then that byte", {"\x1bO\r"}, {ext(24), "\r"}},
        DecodeCase{"two ESC keys", {"\x1b\x1b"}, {"\x1b", "\x1b"}},
        DecodeCase{"ESC [ left unfinished is one key, Alt and [", {"\x1b["}, {ext(0)}},
        DecodeCase{"a sequence cut short by the silence is one key", {"\x1b[1;5"}, {ext(0)}},
        DecodeCase{"a UTF-8 character is one key, in pieces too", {"\xc3", "\xa9x"}, {ext(0), "x"}},
        DecodeCase{"a byte of another character set is a key of its own",
                   {"\xe9x\xe9"},
                   {"\xe9", "x", "\xe9"}},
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

// One key press as a terminal sends it, and the key it is.
struct KeyPress {
    // The terminal and the press only label a failure. The decoder is not told which terminal is
    // sending, so all rows have to hold under the same rules.
    const char* terminal;
    const char* press;
    std::string bytes;
    Key key;
};
void PrintTo(const KeyPress& c, std::ostream* out) {
    *out << c.terminal << ": " << c.press;
}

class TerminalKeyPress : public testing::TestWithParam<KeyPress> {};

// Whole, byte by byte, and with a key after it: always the one key, the next key after it.
TEST_P(TerminalKeyPress, IsOneKey) {
    const KeyPress& c = GetParam();
    KeyDecoder whole;
    EXPECT_EQ(decodeAll(whole, {c.bytes}), std::vector<Key>{c.key});
    std::vector<std::string> byByte;
    // Up, "\x1b[A", becomes the three reads ESC, [ and A. As decodeAll asks for keys after each of
    // them, this fails if a beginning is taken for a key of its own.
    for (const char byte : c.bytes) {
        byByte.emplace_back(1, byte);
    }
    KeyDecoder pieces;
    EXPECT_EQ(decodeAll(pieces, byByte), std::vector<Key>{c.key});
    KeyDecoder followed;
    // The "k" must come out unchanged: a decoder that read one byte too far would swallow it, and
    // one that stopped too early would give loose bytes before it.
    EXPECT_EQ(decodeAll(followed, {c.bytes + "k"}), (std::vector<Key>{c.key, "k"}));
}

// Expected where a press has to be taken as one whole key although it gets no scan code of its
// own, such as F13, the keypad's 5 or a euro sign.
const Key unnamed = extendedKey(scan::Unnamed);

// In the forms with a modifier parameter, that parameter is 1 plus Shift 1, Alt 2 and Ctrl 4.
// "\x1b[97;6u" is therefore code 97, a, with 6 = 1 + 1 + 4, Ctrl and Shift, and the key is the
// control byte 1. "\x1b[27;5;105~" carries the same facts in another order: 5 is Ctrl and 105 is
// i, which gives Tab. Arrows and function keys lose their modifiers, so Ctrl-Up is plain Up, while
// Alt with a letter or digit has a scan code of its own.
INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalKeyPress,
    testing::Values(KeyPress{"xterm", "Up", "\x1b[A", ext(72)},
                    KeyPress{"xterm", "Up, application mode", "\x1bOA", ext(72)},
                    KeyPress{"xterm", "Ctrl-Up", "\x1b[1;5A", ext(72)},
                    KeyPress{"xterm", "Shift-Tab", "\x1b[Z", ext(15)},
                    KeyPress{"xterm", "Shift-F1", "\x1b[1;2P", ext(59)},
                    KeyPress{"xterm", "Ctrl-F5", "\x1b[15;5~", ext(63)},
                    KeyPress{"xterm", "Shift-Delete", "\x1b[3;2~", ext(83)},
                    KeyPress{"xterm", "Alt-x", "\x1bx", ext(45)},
                    KeyPress{"xterm", "Alt-1",
                             "\x1b"
                             "1",
                             ext(120)},
                    KeyPress{"xterm", "keypad Enter, application mode", "\x1bOM", "\r"},
                    KeyPress{"xterm", "keypad 7, application mode", "\x1bOw", "7"},
                    KeyPress{"xterm", "keypad 5 (Begin)", "\x1b[E", unnamed},
                    KeyPress{"xterm", "Ctrl-i, modifyOtherKeys", "\x1b[27;5;105~", "\t"},
                    KeyPress{"xterm", "Ctrl-i, formatOtherKeys", "\x1b[105;5u", "\t"},
                    KeyPress{"xterm", "e acute in UTF-8", "\xc3\xa9", unnamed},
                    KeyPress{"xterm", "Alt and e acute", "\x1b\xc3\xa9", unnamed},
                    KeyPress{"VTE", "Home", "\x1b[H", ext(71)},
                    KeyPress{"VTE", "Ctrl-F1", "\x1b[1;5P", ext(59)},
                    KeyPress{"VTE", "Alt-Up", "\x1b[1;3A", ext(72)},
                    KeyPress{"VTE", "Ctrl-Alt-a", "\x1b\x01", unnamed},
                    KeyPress{"VTE", "Backspace", "\x7f", "\x7f"},
                    KeyPress{"VTE", "euro sign", "\xe2\x82\xac", unnamed},
                    KeyPress{"kitty", "F3", "\x1b[13~", ext(61)},
                    KeyPress{"kitty", "Ctrl-a", "\x1b[97;5u", "\x01"},
                    KeyPress{"kitty", "Ctrl-Shift-a", "\x1b[97;6u", "\x01"},
                    KeyPress{"kitty", "Shift-a with its shifted key", "\x1b[97:65;2u", "A"},
                    KeyPress{"kitty", "y, every key as an escape code", "\x1b[121u", "y"},
                    KeyPress{"kitty", "Alt-y", "\x1b[121;3u", ext(21)},
                    KeyPress{"kitty", "Ctrl-Enter", "\x1b[13;5u", "\r"},
                    KeyPress{"kitty", "Shift-Tab", "\x1b[9;2u", ext(15)},
                    KeyPress{"kitty", "Esc, disambiguated", "\x1b[27u", "\x1b"},
                    KeyPress{"kitty", "F13", "\x1b[57376u", unnamed},
                    KeyPress{"kitty", "Ctrl-Shift-Up", "\x1b[1;6A", ext(72)},
                    KeyPress{"tmux", "Home", "\x1b[1~", ext(71)},
                    KeyPress{"tmux", "End", "\x1b[4~", ext(79)},
                    KeyPress{"tmux", "Shift-Tab", "\x1b[Z", ext(15)},
                    KeyPress{"tmux", "Ctrl-Shift-a, extended keys", "\x1b[27;6;97~", "\x01"},
                    KeyPress{"tmux", "Alt-Left, rxvt style", "\x1b\x1b[D", ext(75)},
                    KeyPress{"Linux console", "F1", "\x1b[[A", ext(59)},
                    KeyPress{"Linux console", "F5", "\x1b[[E", ext(63)},
                    KeyPress{"Linux console", "F6", "\x1b[17~", ext(64)},
                    KeyPress{"Linux console", "Insert", "\x1b[2~", ext(82)},
                    KeyPress{"Linux console", "keypad 5", "\x1b[G", unnamed},
                    KeyPress{"Linux console", "Shift-Tab (ESC Tab)", "\x1b\t", unnamed},
                    KeyPress{"Linux console", "Alt-q", "\x1bq", ext(16)},
                    KeyPress{"Windows Terminal", "F1", "\x1bOP", ext(59)},
                    KeyPress{"Windows Terminal", "F12", "\x1b[24~", ext(134)},
                    KeyPress{"Windows Terminal", "Ctrl-Home", "\x1b[1;5H", ext(71)},
                    KeyPress{"Windows Terminal", "Shift-Tab", "\x1b[Z", ext(15)},
                    KeyPress{"Windows Terminal", "Ctrl-Space", std::string(1, '\0'),
                             std::string(1, '\0')},
                    KeyPress{"Windows Terminal", "Alt-Shift-M", "\x1bM", ext(50)},
                    KeyPress{"Windows Terminal", "Alt-0",
                             "\x1b"
                             "0",
                             ext(129)}));

// What terminals send that is no key press: none of it is a key, and the key after it is.
TEST(KeyDecoder, ReportsAnswersReleasesAndPasteBracketsAreNoKeys) {
    // The X10 report has three more bytes after its M, here a space and two exclamation marks,
    // which would turn into keys if the sequence ended at the M. In "\x1b[97;1:3u" the 3 after the
    // colon marks a release; without it this would be the key a. The late cursor report is dropped
    // although none was asked for, unlike "\x1b[1;2R", which can also be F3 with a modifier.
    const std::pair<const char*, std::string> cases[] = {
        {"an SGR mouse press", "\x1b[<0;10;5M"},
        {"an SGR mouse release", "\x1b[<0;10;5m"},
        {"an X10 mouse report", "\x1b[M !!"},
        {"an urxvt mouse report", "\x1b[32;10;5M"},
        {"focus in", "\x1b[I"},
        {"focus out", "\x1b[O"},
        {"a cursor report that came late", "\x1b[24;80R"},
        {"a primary device answer", "\x1b[?62;22c"},
        {"a secondary device answer", "\x1b[>41;354;0c"},
        {"a mode report", "\x1b[?2004;2$y"},
        {"the keyboard protocol's flags", "\x1b[?0u"},
        {"a key's release", "\x1b[97;1:3u"},
        {"a paste's start", "\x1b[200~"},
        {"a paste's end", "\x1b[201~"},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        KeyDecoder decoder;
        // One comparison checks both halves: no key comes before the "k", and the "k" itself is
        // not lost.
        EXPECT_EQ(decodeAll(decoder, {bytes + "k"}), std::vector<Key>{"k"});
    }
}

TEST(KeyDecoder, HoldsAnUnfinishedSequenceUntilItEnds) {
    KeyDecoder decoder;
    // Could still become several keys: "\x1b[2~" is Insert, "\x1b[20~" is F9 and "\x1b[24~" is
    // F12.
    decoder.feed("\x1b[2");
    EXPECT_TRUE(decoder.holdsPartial());
    EXPECT_EQ(decoder.nextKey(), std::nullopt);
    decoder.feed("4~");
    // The final byte ends the partial state within feed, before the key is fetched. A caller can
    // thus use holdsPartial right after a read to decide whether to wait for a silence.
    EXPECT_FALSE(decoder.holdsPartial());
    EXPECT_EQ(decoder.nextKey(), extendedKey(134));
}

TEST(KeyDecoder, ASilenceEndsTheDroppingOfAnOverlongRun) {
    KeyDecoder decoder;
    decoder.feed("\x1b[" + std::string(40, '1'));
    // The run is already too long to become a key, but its end has not come, so the decoder still
    // counts as holding something.
    EXPECT_TRUE(decoder.holdsPartial());
    // Without this call the digits fed next would be taken as more of the run and disappear, as
    // they do in the table's case that comes in pieces.
    decoder.resolvePartial();
    EXPECT_FALSE(decoder.holdsPartial());
    decoder.feed("12");
    EXPECT_EQ(decoder.nextKey(), "1");
    EXPECT_EQ(decoder.nextKey(), "2");
}

TEST(KeyDecoder, TakesTheAskedForCursorReportAndKeepsTheKeysAroundIt) {
    KeyDecoder decoder;
    // Has to come before the bytes, since it decides how a sequence ending in R is read:
    // "\x1b[1;2R" is either row 1, column 2 or F3 with Shift.
    decoder.expectCursorReport(true);
    decoder.feed("a\x1b[12;");
    // Half a report is not handed out; the row alone is kept until the rest arrives.
    EXPECT_EQ(decoder.takeCursorReport(), std::nullopt);
    decoder.feed("34Rb\x1b[1;2R");
    // The report does not wait in line with the keys: it can be taken while "a", which came before
    // it, has not been fetched yet.
    EXPECT_EQ(decoder.takeCursorReport(), (CursorReport{12, 34}));
    EXPECT_EQ(decoder.nextKey(), "a");
    EXPECT_EQ(decoder.nextKey(), "b");
    // Only one report was asked for: the next one is a key again.
    EXPECT_EQ(decoder.nextKey(), extendedKey(61));
    // Taking the report used it up, and the second sequence ending in R left none behind.
    EXPECT_EQ(decoder.takeCursorReport(), std::nullopt);
}

}  // namespace
}  // namespace vqr
