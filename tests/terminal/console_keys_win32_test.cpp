/*
 * Runs ConsoleKeys on the real console of the test process: events are written to its input buffer
 * and must come back as keys. The buffer is shared by the tests, so ConsoleInput empties it first,
 * and whatever a test needs has to be written after that.
 */
#include "terminal/console_keys_win32.h"

#include <gtest/gtest.h>

#include <vector>

#include "terminal/key_decoder.h"

namespace vqr {
namespace {

// The input of this process's console, emptied, whose events the test writes: the test runs in
// a terminal, where Wine's console takes written events.
class ConsoleInput {
  public:
    ConsoleInput() : handle_(::GetStdHandle(STD_INPUT_HANDLE)) {
        ::FlushConsoleInputBuffer(handle_);
    }

    HANDLE handle() const { return handle_; }
    // GetConsoleMode fails for a pipe or a file, which tells redirected input from a console.
    bool isConsole() const {
        DWORD mode = 0;
        return ::GetConsoleMode(handle_, &mode) != 0;
    }
    // A partial write counts as a failure too, so a test does not go on to wait for events that
    // are not there.
    bool write(const std::vector<INPUT_RECORD>& records) {
        DWORD written = 0;
        return ::WriteConsoleInputW(handle_, records.data(), static_cast<DWORD>(records.size()),
                                    &written) != 0 &&
               written == records.size();
    }

  private:
    HANDLE handle_;
};

INPUT_RECORD keyRecord(bool down, WORD virtualKey, WORD scanCode, wchar_t character,
                       WORD repeats = 1) {
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
    record.Event.KeyEvent.wRepeatCount = repeats;
    record.Event.KeyEvent.wVirtualKeyCode = virtualKey;
    record.Event.KeyEvent.wVirtualScanCode = scanCode;
    record.Event.KeyEvent.uChar.UnicodeChar = character;
    return record;
}

INPUT_RECORD eventOfType(WORD type) {
    INPUT_RECORD record{};
    record.EventType = type;
    return record;
}

TEST(WindowsConsoleKeys, TakeKeysFromKeyEventsOnlyAndWakeForAResize) {
    ConsoleInput input;
    ASSERT_TRUE(input.isConsole());
    ASSERT_TRUE(
        input.write({eventOfType(FOCUS_EVENT), eventOfType(MOUSE_EVENT), eventOfType(MENU_EVENT),
                     keyRecord(true, 'Y', 0x15, L'y', 2), keyRecord(false, 'Y', 0x15, L'y'),
                     eventOfType(WINDOW_BUFFER_SIZE_EVENT), keyRecord(true, VK_UP, 0x48, 0)}));
    ConsoleKeys keys(input.handle());
    // The press has a repeat count of 2: one y is returned here and one is left for later. The
    // focus, mouse and menu events before it give no key.
    EXPECT_EQ(keys.pollKey(), "y");
    // The wait wakes once for the resize, before the keys that came with it.
    EXPECT_EQ(keys.waitKey(), "");
    EXPECT_TRUE(keys.takeResize());
    // Asking once takes the resize away, so the second call finds none.
    EXPECT_FALSE(keys.takeResize());
    EXPECT_EQ(keys.waitKey(), "y");
    EXPECT_EQ(keys.waitKey(), extendedKey(scan::Up));
    EXPECT_EQ(keys.pollKey(), "");
    EXPECT_FALSE(keys.inputExhausted());
}

TEST(WindowsConsoleKeys, DiscardTheKeysTypedAhead) {
    ConsoleInput input;
    ASSERT_TRUE(input.isConsole());
    ConsoleKeys keys(input.handle());
    ASSERT_TRUE(input.write({keyRecord(true, 'A', 0x1e, L'a', 3)}));
    // The one record stands for three keys, so two are still to come when b is written. The
    // discard has to drop those as well as b, but not the c written after it.
    EXPECT_EQ(keys.pollKey(), "a");
    ASSERT_TRUE(input.write({keyRecord(true, 'B', 0x30, L'b')}));
    keys.discardPendingKeys();
    EXPECT_EQ(keys.pollKey(), "");
    ASSERT_TRUE(input.write({keyRecord(true, 'C', 0x2e, L'c')}));
    EXPECT_EQ(keys.pollKey(), "c");
}

}  // namespace
}  // namespace vqr
