#include "terminal/console_keys_win32.h"

#include <array>
#include <vector>

namespace vqr {

namespace {

// Events taken from the console at one time; more are read once their keys are taken, so that a
// flood cannot pile up.
constexpr DWORD eventsAtOnce = 64;

}  // namespace

void ConsoleKeys::readEvents() {
    DWORD waiting = 0;
    if (::GetNumberOfConsoleInputEvents(input_, &waiting) == 0) {
        exhausted_ = true;
        return;
    }
    if (waiting == 0) {
        return;
    }
    std::array<INPUT_RECORD, eventsAtOnce> records{};
    DWORD got = 0;
    if (::ReadConsoleInputW(input_, records.data(), eventsAtOnce, &got) == 0) {
        exhausted_ = true;
        return;
    }
    std::vector<Key> keys;
    for (DWORD index = 0; index < got; ++index) {
        const INPUT_RECORD& record = records[index];
        if (record.EventType == KEY_EVENT) {
            reader_.read(record.Event.KeyEvent, keys);
        } else if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
            repaintDue_ = true;
            wakeDue_ = true;
        }
    }
    keys_.insert(keys_.end(), keys.begin(), keys.end());
}

Key ConsoleKeys::pollKey() {
    // A wait, even of none, rather than only a count of the events: Wine's console reads its
    // terminal only for a wait or a read.
    if (keys_.empty() && !exhausted_ && ::WaitForSingleObject(input_, 0) == WAIT_OBJECT_0) {
        readEvents();
    }
    if (keys_.empty()) {
        return {};
    }
    Key key = keys_.front();
    keys_.pop_front();
    return key;
}

Key ConsoleKeys::waitKey() {
    for (;;) {
        if (wakeDue_) {
            // The screen is shown anew before any key that came with the resize is taken.
            wakeDue_ = false;
            return {};
        }
        if (!keys_.empty()) {
            Key key = keys_.front();
            keys_.pop_front();
            return key;
        }
        if (exhausted_) {
            return {};
        }
        if (::WaitForSingleObject(input_, INFINITE) != WAIT_OBJECT_0) {
            exhausted_ = true;
            return {};
        }
        readEvents();
    }
}

void ConsoleKeys::discardPendingKeys() {
    keys_.clear();
    ::FlushConsoleInputBuffer(input_);
}

bool ConsoleKeys::takeResize() {
    const bool due = repaintDue_;
    repaintDue_ = false;
    return due;
}

}  // namespace vqr
