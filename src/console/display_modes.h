#pragma once

#include <string>

#include "screen/screen_model.h"

namespace vqr {

// What a terminal does for the console besides showing its frames: the text modes it can show,
// and taking the terminal back after another program had it. The plain-text mode and the
// bulletins have none: they start in 25 rows and can always show 80 x 50.
class DisplayModes {
  public:
    virtual ~DisplayModes() = default;

    // Rows of the start-up text mode (at least 2).
    virtual int startupRows() = 0;
    // Whether an 80 x 50 screen can be shown now.
    virtual bool canShowReportMode() = 0;
    // Why the 80 x 50 screen cannot be shown, in plain words, once canShowReportMode said no.
    virtual std::string reportModeRefusal() const = 0;

    // The console is about to switch to 80 x 50; the last frame showed the start-up screen as it
    // stands, which a terminal keeps while the report mode shows.
    virtual void enterReportMode() = 0;
    // The console is back in the start-up mode, its screen blank.
    virtual void leaveReportMode() = 0;

    // The other program the last frame handed the terminal to has ended: takes the terminal back
    // and puts the screen's cursor where that program left it.
    virtual void takeBack(ScreenModel& screen) = 0;
};

}  // namespace vqr
