/*
 * Checks which keys KeyRecordReader gives for the key event records of a Windows console. A single
 * parameterised test feeds the records of a case in order to one reader, which appends to one
 * vector, and compares the whole vector at the end, so a missing, extra or misplaced key fails.
 * The cases are rows of the table at the end, built with press() and keyEvent(); a new case needs
 * only another row.
 */
#include "terminal/console_key_record_win32.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "terminal/key_decoder.h"

namespace vqr {
namespace {

// The modifiers are the state of the control keys during the event, so Ctrl with a letter is one
// record here, without a separate one for Ctrl.
KEY_EVENT_RECORD keyEvent(bool down, WORD virtualKey, WORD scanCode, wchar_t character,
                          DWORD modifiers = 0, WORD repeats = 1) {
    KEY_EVENT_RECORD record{};
    record.bKeyDown = down ? TRUE : FALSE;
    record.wRepeatCount = repeats;
    record.wVirtualKeyCode = virtualKey;
    record.wVirtualScanCode = scanCode;
    record.uChar.UnicodeChar = character;
    record.dwControlKeyState = modifiers;
    return record;
}

KEY_EVENT_RECORD press(WORD virtualKey, WORD scanCode, wchar_t character, DWORD modifiers = 0,
                       WORD repeats = 1) {
    return keyEvent(true, virtualKey, scanCode, character, modifiers, repeats);
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct RecordCase {
    const char* name;
    std::vector<KEY_EVENT_RECORD> records;
    std::vector<Key> keys;
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it, it would dump
// the bytes of the struct.
void PrintTo(const RecordCase& entry, std::ostream* out) {
    *out << entry.name;
}

class KeyRecordTranslation : public testing::TestWithParam<RecordCase> {};

TEST_P(KeyRecordTranslation, GivesTheKeysOfTheKeyDecoder) {
    // The reader lives for the whole case because a character beyond 16 bits comes in two records,
    // and the first half has to be remembered until the second arrives.
    KeyRecordReader reader;
    std::vector<Key> keys;
    for (const KEY_EVENT_RECORD& record : GetParam().records) {
        reader.read(record, keys);
    }
    EXPECT_EQ(keys, GetParam().keys);
}

const Key esc = "\x1b";
constexpr DWORD leftCtrl = LEFT_CTRL_PRESSED;
constexpr DWORD enhanced = ENHANCED_KEY;

// A key is one byte or one extended key, so a character outside ASCII gives several: 0xE9 becomes
// C3 and A9, and the halves D83D and DE00 make U+1F600, the four bytes F0 9F 98 80. Alt puts Esc
// before the letter, but right Alt with left Ctrl is AltGr and gives the character alone. Releases
// give nothing, except that of Alt when it carries a character typed by keypad code. A repeat
// count repeats the whole sequence, Esc included, and a count of 0 is taken as 1.
INSTANTIATE_TEST_SUITE_P(
    Records, KeyRecordTranslation,
    testing::Values(
        RecordCase{"Letter", {press('A', 0x1e, L'a')}, {"a"}},
        RecordCase{"LetterReleased", {keyEvent(false, 'A', 0x1e, L'a')}, {}},
        RecordCase{"Enter", {press(VK_RETURN, 0x1c, L'\r')}, {"\r"}},
        RecordCase{"EscAlone", {press(VK_ESCAPE, 0x01, 0x1b)}, {esc}},
        RecordCase{"EscWithoutItsCharacter", {press(VK_ESCAPE, 0x01, 0)}, {esc}},
        RecordCase{"UnknownKeyWithoutAnything", {press(0, 0, 0)}, {}},
        RecordCase{"BackspaceIsDel", {press(VK_BACK, 0x0e, 0x08)}, {"\x7f"}},
        RecordCase{"CtrlBackspaceIsCtrlH", {press(VK_BACK, 0x0e, 0x7f, leftCtrl)}, {"\x08"}},
        RecordCase{"CtrlLetter", {press('A', 0x1e, 0x01, leftCtrl)}, {"\x01"}},
        RecordCase{"UpArrow", {press(VK_UP, 0x48, 0, enhanced)}, {extendedKey(scan::Up)}},
        RecordCase{"CtrlRightIsRight",
                   {press(VK_RIGHT, 0x4d, 0, enhanced | leftCtrl)},
                   {extendedKey(scan::Right)}},
        RecordCase{
            "KeypadHomeWithoutNumLock", {press(VK_HOME, 0x47, 0)}, {extendedKey(scan::Home)}},
        RecordCase{"PageDown", {press(VK_NEXT, 0x51, 0, enhanced)}, {extendedKey(scan::PageDown)}},
        RecordCase{"InsertWithoutScanCode", {press(VK_INSERT, 0, 0)}, {extendedKey(scan::Insert)}},
        RecordCase{"DeleteWithItsCharacter",
                   {press(VK_DELETE, 0x53, 0x7f, enhanced)},
                   {extendedKey(scan::Delete)}},
        RecordCase{"F1", {press(VK_F1, 0x3b, 0)}, {extendedKey(scan::F1)}},
        RecordCase{"F10", {press(VK_F10, 0x44, 0)}, {extendedKey(scan::F1 + 9)}},
        RecordCase{"F11HasItsOwnCode", {press(VK_F11, 0x57, 0)}, {extendedKey(scan::F11)}},
        RecordCase{"F12HasItsOwnCode", {press(VK_F12, 0x58, 0)}, {extendedKey(scan::F12)}},
        RecordCase{"ArrowReleased", {keyEvent(false, VK_UP, 0x48, 0, enhanced)}, {}},
        RecordCase{"ModifiersAlone",
                   {press(VK_SHIFT, 0x2a, 0), press(VK_CONTROL, 0x1d, 0, leftCtrl),
                    press(VK_MENU, 0x38, 0, LEFT_ALT_PRESSED), press(VK_CAPITAL, 0x3a, 0),
                    press(VK_LWIN, 0x5b, 0, enhanced), keyEvent(false, VK_MENU, 0x38, 0)},
                   {}},
        RecordCase{
            "AltLetterIsEscThenLetter", {press('X', 0x2d, L'x', LEFT_ALT_PRESSED)}, {esc, "x"}},
        RecordCase{"AltGrCharacterIsTheCharacter",
                   {press('Q', 0x10, L'@', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED)},
                   {"@"}},
        RecordCase{
            "CharacterOnAltReleaseAfterKeypadCode",
            {press(VK_MENU, 0x38, 0, LEFT_ALT_PRESSED), keyEvent(false, VK_MENU, 0x38, 0xe9)},
            {"\xc3", "\xa9"}},
        RecordCase{"AccentedLetterIsItsUtf8Bytes", {press(0xde, 0x28, 0xe9)}, {"\xc3", "\xa9"}},
        RecordCase{"EuroSign",
                   {press('E', 0x12, 0x20ac, RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED)},
                   {"\xe2", "\x82", "\xac"}},
        RecordCase{"CharacterBeyond16Bits",
                   {press(VK_PACKET, 0, 0xd83d), press(VK_PACKET, 0, 0xde00)},
                   {"\xf0", "\x9f", "\x98", "\x80"}},
        RecordCase{"LoneSecondHalfOfACharacter", {press(VK_PACKET, 0, 0xde00)}, {}},
        RecordCase{"RepeatedLetter", {press('A', 0x1e, L'a', 0, 3)}, {"a", "a", "a"}},
        RecordCase{"RepeatedArrow",
                   {press(VK_DOWN, 0x50, 0, enhanced, 2)},
                   {extendedKey(scan::Down), extendedKey(scan::Down)}},
        RecordCase{"RepeatedAltLetter",
                   {press('X', 0x2d, L'x', LEFT_ALT_PRESSED, 2)},
                   {esc, "x", esc, "x"}},
        RecordCase{"NoRepeatCountIsOnce", {press('A', 0x1e, L'a', 0, 0)}, {"a"}}),
    [](const testing::TestParamInfo<RecordCase>& entry) { return std::string(entry.param.name); });

}  // namespace
}  // namespace vqr
