#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/clock.h"
#include "console/display_modes.h"
#include "console/key_source.h"
#include "console/screen_sink.h"
#include "screen/frame.h"
#include "screen/screen_model.h"

namespace vqr {

// The program's text screen and keyboard: an 80-column colour screen of R rows with one cursor.
// Every operation updates the screen model and records what changed. The sink is given a frame
// when the program waits for keys or discards them, hands the terminal to another program,
// flushes or ends, before it switches the text mode, and before a screen that was drawn on is
// blanked. `modes`, a terminal's, switch the text mode and take the terminal back; without them
// the start-up screen has 25 rows and 80 x 50 can always be shown.
class Console {
  public:
    static constexpr int reportRows = 50;
    static constexpr int startupRowsWithoutModes = 25;

    Console(ScreenSink& sink, KeySource& keys, Clock& clock, DisplayModes* modes);

    // Switches to 80 x 50 unless already so; a switch blanks the screen. Failure 5 when the
    // display cannot show 50 rows.
    void selectTextMode();
    // Sets the start-up mode again if the mode differs from it (blanks the screen).
    void restoreStartupMode();
    void clearScreen();
    void setColor(int color);
    // Failure 5 for a row outside 1..R or a column outside 1..80.
    void moveCursor(int row, int column);
    // Draws text at the cursor; a text that does not fit the rest of the row starts on the next.
    void writeText(std::string_view text);
    // Draws text at the cursor without the fit check (formatted figures).
    void writeField(std::string_view text);
    void endLine();
    // Moves to column n by writing blanks.
    void tabTo(int n);

    // A pending key or an empty one; shows nothing and never waits.
    Key pollKey();
    // Polls until a key comes; ends at once when no key can come any more.
    void waitForKey();
    // Blocks for the next key; empty once no key can come any more.
    Key readKey();
    bool inputExhausted();
    // Shows what has been drawn, then drops every key typed ahead.
    void discardPendingKeys();

    // The system date, and the same as "MM-DD-YYYY".
    CalendarDate today();
    std::string todayText();

    // Shows what has been drawn so far, without waiting for a key.
    void flush();

    // Hands the terminal to another program and takes it back afterwards.
    void beforeChildProcess();
    void afterChildProcess();
    // Shows the last screen and leaves the terminal as it was found.
    void finish();

    const ScreenModel& screen() const { return screen_.model(); }
    int rows() const { return screen_.rows(); }
    int startupRows() const { return startupRows_; }
    // How often the screen was blanked, and its rows scrolled up, since the console was made.
    std::uint64_t blankings() const { return blankings_; }
    std::uint64_t scrolls() const { return scrolls_; }

  private:
    void drawCharacters(std::string_view text);
    void present(FrameMoment moment = FrameMoment::Shown, bool nobodyWaits = false);
    // Gives the screen's last frame when anything was drawn on it since the last frame or
    // blanking.
    void presentBeforeBlank();
    void blank(int rows);

    ScreenSink& sink_;
    KeySource& keys_;
    Clock& clock_;
    DisplayModes* modes_;
    int startupRows_;
    TrackedScreen screen_;
    // Whether anything was drawn since the last frame or blanking.
    bool drawnSince_ = false;
    std::uint64_t blankings_ = 0;
    std::uint64_t scrolls_ = 0;
};

}  // namespace vqr
