#pragma once

#include <string>

#include "console/key.h"
#include "console/screen_model.h"

namespace vqr {

// Where the console shows itself: a real terminal, plain text on a pipe, or a test's recorder.
// The console tells it what each operation changed; it answers for the keyboard.
class ConsoleBackend {
  public:
    virtual ~ConsoleBackend() = default;

    // Rows of the start-up text mode (at least 2).
    virtual int startupRows() = 0;
    // Whether an 80 x 50 screen can be shown now.
    virtual bool canShowReportMode() = 0;

    // The screen is about to be blanked (a clear or a mode switch); `screen` still holds it.
    virtual void aboutToBlank(const ScreenModel& screen) = 0;
    // The screen was cleared: all blank, cursor at 1, 1.
    virtual void cleared(const ScreenModel& screen) = 0;
    // The mode changed to `screen.rows()` rows; the screen is blank, cursor at 1, 1.
    virtual void modeChanged(const ScreenModel& screen, bool toStartupMode) = 0;
    // Cells `column` .. `column + count - 1` of `row` were drawn.
    virtual void cellsWritten(const ScreenModel& screen, int row, int column, int count) = 0;
    // Rows 1 to rows-1 scrolled up by one.
    virtual void scrolled(const ScreenModel& screen) = 0;

    // A key if one is pending, else an empty key; never waits.
    virtual Key pollKey(const ScreenModel& screen) = 0;
    // Blocks until a key comes; an empty key when no key can ever come (end of input).
    virtual Key waitKey(const ScreenModel& screen) = 0;
    // True once no key can come any more (keys from a file that has ended).
    virtual bool inputExhausted() = 0;

    // Shows now what has been drawn (output is otherwise shown when a key is waited for).
    virtual void flush(const ScreenModel&) {}

    // Another program is about to use the terminal; show what is drawn, hand the terminal over.
    virtual void beforeChildProcess(const ScreenModel& screen) = 0;
    // The other program has ended; take the terminal back and put the cursor where it left it.
    virtual void afterChildProcess(ScreenModel& screen) = 0;

    // The program ends: show the last screen and leave the terminal as it was found.
    virtual void finish(const ScreenModel& screen) = 0;
    // A line for standard error once the program has ended (why the report could not be shown),
    // or empty.
    virtual std::string closingNote() const { return {}; }
};

}  // namespace vqr
