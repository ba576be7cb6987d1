#pragma once

#include <functional>
#include <vector>

#include "screen/frame.h"
#include "screen/screen_model.h"

namespace vqr {

// How a sink writes the console's screens out, as far as writing each screen once goes.
struct WrittenScreens {
    // True for text that runs on as a terminal's lines do: the rows written move up with the
    // screen's scrolls (those scrolled off stay written above). False for screens written whole,
    // which stay where they were.
    bool rowsScroll = false;
    // True where a written row stands whole, its blanks too (a line of text ends where its text
    // ends); false where only the cells that showed a glyph were written.
    bool wholeRows = false;
    // Whether two cells look alike as the sink writes them; equal cells always do.
    std::function<bool(const Cell&, const Cell&)> alike;
};

// The rule by which the plain-text mode and the bulletins write each screen once: a sink goes
// on with the screen it has written of while all it wrote still shows as it wrote it; once any
// of it is lost (the screen blanked, or a cell written drawn over with something that looks
// otherwise), what follows is a new screen.
class ScreenOnce {
  public:
    explicit ScreenOnce(WrittenScreens how) : how_(std::move(how)) {}

    // Takes in what the frame says happened; true when the screen it shows is a new one.
    bool newScreen(const Frame& frame);
    // The sink has written `screen` as it stands: rows 1 to `rows` of it where whole rows stand.
    void written(const ScreenModel& screen, int rows);
    // The rows of the current screen written so far.
    int writtenRows() const { return writtenRows_; }

  private:
    WrittenScreens how_;
    std::vector<Cell> cells_;  // the written rows' cells, as they were written
    int writtenRows_ = 0;
    bool lost_ = false;  // blanked since it was written
};

}  // namespace vqr
