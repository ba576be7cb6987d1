#include "terminal/console_key_record_win32.h"

#include <array>
#include <cstdint>
#include <string>

#include "terminal/key_decoder.h"

namespace vqr {

namespace {

struct ExtendedKey {
    WORD virtualKey;
    std::uint8_t scanCode;  // where the event has none (a console that made it up)
};

constexpr std::array<ExtendedKey, 22> extendedKeys = {{
    {VK_UP, scan::Up},         {VK_DOWN, scan::Down},     {VK_LEFT, scan::Left},
    {VK_RIGHT, scan::Right},   {VK_HOME, scan::Home},     {VK_END, scan::End},
    {VK_PRIOR, scan::PageUp},  {VK_NEXT, scan::PageDown}, {VK_INSERT, scan::Insert},
    {VK_DELETE, scan::Delete}, {VK_F1, scan::F1},         {VK_F2, scan::F1 + 1},
    {VK_F3, scan::F1 + 2},     {VK_F4, scan::F1 + 3},     {VK_F5, scan::F1 + 4},
    {VK_F6, scan::F1 + 5},     {VK_F7, scan::F1 + 6},     {VK_F8, scan::F1 + 7},
    {VK_F9, scan::F1 + 8},     {VK_F10, scan::F1 + 9},    {VK_F11, scan::F11},
    {VK_F12, scan::F12},
}};

const ExtendedKey* extendedKeyOf(WORD virtualKey) {
    for (const ExtendedKey& entry : extendedKeys) {
        if (entry.virtualKey == virtualKey) {
            return &entry;
        }
    }
    return nullptr;
}

void appendUtf8(char32_t code, std::string& bytes) {
    const auto byte = [&bytes](char32_t value) { bytes += static_cast<char>(value); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

bool isHighSurrogate(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(wchar_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// What a terminal sends for the key, as bytes: Backspace is DEL there and Ctrl-Backspace ^H, the
// other way round from the console's characters.
std::string bytesOf(const KEY_EVENT_RECORD& record, char32_t code, bool altCode) {
    const DWORD state = record.dwControlKeyState;
    const bool control = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
    if (record.wVirtualKeyCode == VK_BACK) {
        code = control ? U'\x08' : U'\x7f';
    }
    // AltGr is Ctrl and right Alt together: a character of the layout, not a meta key.
    const bool meta = !altCode && ((state & LEFT_ALT_PRESSED) != 0 ||
                                   ((state & RIGHT_ALT_PRESSED) != 0 && !control));
    std::string bytes = meta ? "\x1b" : "";
    appendUtf8(code, bytes);
    return bytes;
}

}  // namespace

void KeyRecordReader::read(const KEY_EVENT_RECORD& record, std::vector<Key>& keys) {
    // A character typed as Alt and its code on the keypad comes when Alt is let go.
    const bool altCode = record.bKeyDown == 0 && record.wVirtualKeyCode == VK_MENU;
    if (record.bKeyDown == 0 && !altCode) {
        return;
    }
    const int repeats = record.wRepeatCount > 0 ? record.wRepeatCount : 1;
    if (const ExtendedKey* extended = extendedKeyOf(record.wVirtualKeyCode)) {
        // F11 and F12 have extended codes of their own, not their scan codes.
        const bool ownCode = extended->scanCode == scan::F11 || extended->scanCode == scan::F12;
        const WORD scanCode = record.wVirtualScanCode;
        const auto code = ownCode || scanCode == 0 || scanCode > 0xFF
                              ? extended->scanCode
                              : static_cast<std::uint8_t>(scanCode);
        keys.insert(keys.end(), static_cast<std::size_t>(repeats), extendedKey(code));
        return;
    }
    const wchar_t unit = record.uChar.UnicodeChar;
    char32_t code = unit;
    if (isHighSurrogate(unit)) {
        highSurrogate_ = unit;
        return;
    }
    if (isLowSurrogate(unit)) {
        if (highSurrogate_ == 0) {
            return;
        }
        code = 0x10000 + ((static_cast<char32_t>(highSurrogate_) - 0xD800) << 10) +
               (static_cast<char32_t>(unit) - 0xDC00);
    }
    highSurrogate_ = 0;
    // Wine's console gives the Esc key no character.
    if (record.wVirtualKeyCode == VK_ESCAPE) {
        code = U'\x1b';
    }
    // Modifiers alone and keys without a character (Caps Lock, the Windows keys) are no keys.
    if (code == 0) {
        return;
    }
    const std::string bytes = bytesOf(record, code, altCode);
    for (int repeat = 0; repeat < repeats; ++repeat) {
        for (const char byte : bytes) {
            keys.push_back(Key(1, byte));
        }
    }
}

}  // namespace vqr
