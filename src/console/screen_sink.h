#pragma once

#include <string>

#include "screen/screen_model.h"

namespace vqr {

// Where the console's screen shows: a real terminal, plain text on a pipe, or a test's recorder.
// It is shown the whole screen model at each present; the model's stamps, blankings and scrolls
// tell it what changed since the last one.
class ScreenSink {
  public:
    virtual ~ScreenSink() = default;

    // Rows of the start-up text mode (at least 2).
    virtual int startupRows() = 0;
    // Whether an 80 x 50 screen can be shown now.
    virtual bool canShowReportMode() = 0;

    // Shows `screen` as it stands, cursor included.
    virtual void present(const ScreenModel& screen) = 0;

    // The console is about to switch to 80 x 50; `leaving` is the start-up screen as it stands,
    // which a terminal keeps while the report mode shows.
    virtual void enterReportMode(const ScreenModel& leaving) = 0;
    // The console is back in the start-up mode, its screen blank.
    virtual void leaveReportMode() = 0;

    // Another program is about to use the terminal, which was just presented; hands it over.
    virtual void beforeChildProcess() = 0;
    // The other program has ended; takes the terminal back and puts the cursor where it left it.
    virtual void afterChildProcess(ScreenModel& screen) = 0;

    // The program ends, its last screen presented: leaves the terminal as it was found.
    virtual void finish() = 0;

    // Why the 80 x 50 screen cannot be shown, in plain words, once canShowReportMode said no.
    virtual std::string reportModeRefusal() const { return "the display cannot show 80 x 50"; }
    // Why the screen's output stopped, in plain words, once a write of it failed; empty while
    // everything went out.
    virtual std::string outputFailure() const { return {}; }
    // Whether some of what it wrote was refused (a full disk, a closed pipe), so that the output
    // is incomplete.
    bool outputLost() const { return !outputFailure().empty(); }
};

}  // namespace vqr
