#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "screen/screen_model.h"

namespace vqr {

// What happened to a screen since its last frame, as the console records it while it draws:
// whether it was blanked, how often its rows scrolled up since (after the last blanking), and
// which cells were drawn (where they stand now: a scroll moves the marks with the rows).
class ScreenChanges {
  public:
    explicit ScreenChanges(int rows) { blanked(rows); }

    // After ScreenModel::draw of `count` cells from `column` of `row`.
    void drew(int row, int column, int count);
    // After ScreenModel::reset: every cell is new.
    void blanked(int rows);
    // After ScreenModel::scrollUp: rows 2 to rows-1 moved up, row rows-1 is new.
    void scrolledUp();
    // A frame was given: nothing has happened since.
    void framed();

    bool wasBlanked() const { return blanked_; }
    std::uint64_t scrolls() const { return scrolls_; }
    bool drawn(int row, int column) const { return cells_[index(row, column)] != 0; }
    bool rowDrawn(int row) const;
    bool any() const { return any_; }

  private:
    static std::size_t index(int row, int column) {
        return static_cast<std::size_t>((row - 1) * ScreenModel::columns + (column - 1));
    }

    int rows_ = 0;
    bool blanked_ = false;
    std::uint64_t scrolls_ = 0;
    bool any_ = false;
    std::vector<std::uint8_t> cells_;  // 1 for a cell drawn
};

// Why the console gives a frame: the screen is to be seen (a key wait, a flush, before a switch
// of the text mode), it is about to be blanked, another program is about to have the terminal, or
// the program ends.
enum class FrameMoment { Shown, ScreenLost, HandOver, End };

// The console's screen as it now is, and what happened to it since the last frame: what a sink
// is given to show.
struct Frame {
    const ScreenModel& screen;
    ScreenChanges changes;
    FrameMoment moment = FrameMoment::Shown;
    // Given at a key wait where no key can come (the input has ended): the program goes straight
    // on, so a sink may show it together with the next frame.
    bool nobodyWaits = false;

    bool blanked() const { return changes.wasBlanked(); }
    // Scrolls since the last frame; none count once the screen was blanked.
    std::uint64_t scrolled() const { return changes.wasBlanked() ? 0 : changes.scrolls(); }
    bool drawn(int row, int column) const { return changes.drawn(row, column); }
    bool rowChanged(int row) const { return changes.rowDrawn(row); }
    bool anyChange() const { return changes.any(); }
};

// A screen model that records what happens to it, and gives it out in frames.
class TrackedScreen : private ScreenModel {
  public:
    explicit TrackedScreen(int rows) : ScreenModel(rows), changes_(rows) {}

    using ScreenModel::at;
    using ScreenModel::color;
    using ScreenModel::columns;
    using ScreenModel::cursorColumn;
    using ScreenModel::cursorRow;
    using ScreenModel::rowBytes;
    using ScreenModel::rows;

    void draw(int row, int column, std::string_view glyphs, std::uint8_t glyphColor) {
        ScreenModel::draw(row, column, glyphs, glyphColor);
        changes_.drew(row, column, static_cast<int>(glyphs.size()));
    }
    void reset(int rows) {
        ScreenModel::reset(rows);
        changes_.blanked(rows);
    }
    void scrollUp() {
        ScreenModel::scrollUp();
        changes_.scrolledUp();
    }

    const ScreenModel& model() const { return *this; }
    // The model itself, for what changes no cell (its cursor).
    ScreenModel& model() { return *this; }

    // The screen as it now is with what happened since the last frame; nothing has since.
    Frame nextFrame(FrameMoment moment = FrameMoment::Shown) {
        Frame frame{*this, changes_, moment};
        changes_.framed();
        return frame;
    }

  private:
    ScreenChanges changes_;
};

}  // namespace vqr
