#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/clock.h"
#include "console/key_source.h"
#include "console/screen_sink.h"
#include "screen/screen_model.h"

namespace vqr {

// The program's text screen and keyboard: an 80-column colour screen of R rows with one cursor.
// Every operation updates the screen model. The sink is shown the model when the program waits
// for keys or discards them, hands the terminal to another program, flushes or ends, and before
// a screen that was drawn on is blanked.
class Console {
  public:
    static constexpr int reportRows = 50;

    Console(ScreenSink& sink, KeySource& keys, Clock& clock);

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

    // The system date as "MM-DD-YYYY".
    std::string todayText();

    // Shows what has been drawn so far, without waiting for a key.
    void flush();

    // Hands the terminal to another program and takes it back afterwards.
    void beforeChildProcess();
    void afterChildProcess();
    // Shows the last screen and leaves the terminal as it was found.
    void finish();

    const ScreenModel& screen() const { return screen_; }
    int rows() const { return screen_.rows(); }
    int startupRows() const { return startupRows_; }

  private:
    void drawCharacters(std::string_view text);
    void present();
    // Presents the screen when anything was drawn on it since the last present or blanking.
    void presentBeforeBlank();
    void blank(int rows);

    ScreenSink& sink_;
    KeySource& keys_;
    Clock& clock_;
    int startupRows_;
    ScreenModel screen_;
    // The model's last stamp when nothing was drawn on it since: at a present or a blanking.
    std::uint64_t settledStamp_;
};

}  // namespace vqr
