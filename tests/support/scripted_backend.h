#pragma once

#include <deque>
#include <string>
#include <vector>

#include "common/clock.h"
#include "console/console.h"
#include "console/display_modes.h"
#include "console/key_source.h"
#include "console/screen_sink.h"

namespace vqr::test {

// The keys and screen for tests of screen-drawing logic: keys come from a script, and it counts
// what the console asked of it (key waits, mode changes, child processes).
class ScriptedBackend : public ScreenSink, public DisplayModes, public KeySource {
  public:
    explicit ScriptedBackend(int startupRows = 25) : startupRows_(startupRows) {}

    // Keys handed out in this order; once they are used up no key comes any more.
    void queueKeys(const std::vector<Key>& keys) {
        keys_.insert(keys_.end(), keys.begin(), keys.end());
    }

    void present(const Frame& frame) override {
        childProcesses += frame.moment == FrameMoment::HandOver ? 1 : 0;
        finishes += frame.moment == FrameMoment::End ? 1 : 0;
    }
    std::string outputFailure() const override { return {}; }

    int startupRows() override { return startupRows_; }
    bool canShowReportMode() override { return reportModeAvailable; }
    std::string reportModeRefusal() const override { return "the display cannot show 80 x 50"; }
    void enterReportMode() override { ++modeChanges; }
    void leaveReportMode() override { ++modeChanges; }
    void takeBack(ScreenModel&) override {}

    Key pollKey() override { return nextKey(); }
    Key waitKey() override {
        ++keyWaits;
        return nextKey();
    }
    bool inputExhausted() override { return keys_.empty(); }
    void discardPendingKeys() override { keys_.clear(); }

    std::size_t keysLeft() const { return keys_.size(); }

    bool reportModeAvailable = true;
    int modeChanges = 0;
    int keyWaits = 0;
    int childProcesses = 0;
    int finishes = 0;

  private:
    Key nextKey() {
        if (keys_.empty()) {
            return {};
        }
        Key key = keys_.front();
        keys_.pop_front();
        return key;
    }

    int startupRows_;
    std::deque<Key> keys_;
};

class FixedClock : public Clock {
  public:
    explicit FixedClock(CalendarDate date = {2026, 12, 22}) : date_(date) {}
    CalendarDate today() override { return date_; }

  private:
    CalendarDate date_;
};

// A console on scripted keys and screen and a fixed clock, for tests.
struct TestConsole {
    explicit TestConsole(int startupRows = 25)
        : backend(startupRows), console(backend, backend, clock, &backend) {}
    ScriptedBackend backend;
    FixedClock clock;
    Console console;

    // The glyphs of `count` cells from row, column, as text.
    std::string text(int row, int column, int count) const {
        return console.screen().rowBytes(row).substr(static_cast<std::size_t>(column - 1),
                                                     static_cast<std::size_t>(count));
    }
    int color(int row, int column) const { return console.screen().at(row, column).color; }
};

}  // namespace vqr::test
