#include "terminal/terminal_output.h"

#include <algorithm>
#include <optional>

#include "terminal/mode_sequences.h"

namespace vqr {

namespace {
constexpr std::string_view resetScrollRegion = "\x1b[r";
constexpr std::string_view eraseScreen = "\x1b[2J";
constexpr std::string_view eraseLine = "\x1b[2K";

// The colour of the first character a painting of the whole screen writes: the pen an erase
// before it sets.
int firstGlyphColor(const ScreenModel& screen, const PaintRules& rules) {
    for (int row = 1; row <= rules.rows; ++row) {
        for (int column = 1; column <= rules.columns; ++column) {
            if (!isBlankGlyph(screen.at(row, column).glyph)) {
                return screen.at(row, column).color;
            }
        }
    }
    return screen.color;
}

// The rows 1 to `bottom` up by `count`, within a scroll region that is reset after; setting and
// resetting it both put the cursor at 1, 1.
std::string scrollRegionUp(int bottom, std::uint64_t count) {
    std::string bytes = "\x1b[1;" + std::to_string(bottom) + 'r';
    bytes += "\x1b[" + (count == 1 ? std::string() : std::to_string(count)) + 'S';
    bytes += resetScrollRegion;
    return bytes;
}

// One way to bring the terminal to the model: bytes, the state they leave, and what the
// terminal shows before the changes are painted.
struct Candidate {
    TerminalState state;
    std::string bytes;
    FrontBuffer front;
    PaintRules rules;
    bool erasesScreen = false;
};

}  // namespace

TerminalOutput::TerminalOutput(ColorDepth colors, TerminalSize size, bool asciiOnly,
                               SequenceSet sequences)
    : colors_(colors), asciiOnly_(asciiOnly), sequences_(sequences), size_(size) {}

void TerminalOutput::setSize(TerminalSize size) {
    if (size == size_) {
        return;
    }
    size_ = size;
    // The terminal may have moved or cut what it showed.
    front_.forgetAll();
    stale_ = true;
}

void TerminalOutput::track(const ScreenModel& screen) {
    if (screen.rows() != front_.rows()) {
        front_.resize(screen.rows());
        stale_ = true;
    }
}

PaintRules TerminalOutput::rulesFor(const ScreenModel& screen) const {
    PaintRules rules;
    rules.rows = std::min(screen.rows(), size_.rows);
    rules.columns = std::min(ScreenModel::columns, size_.columns);
    rules.terminalColumns = size_.columns;
    rules.colors = colors_;
    rules.asciiOnly = asciiOnly_;
    rules.nextLines = sequences_ == SequenceSet::Xterm;
    rules.eraseRightOfConsole = !foreignOutside_ || size_.columns <= ScreenModel::columns;
    rules.eraseBelowConsole = !foreignOutside_ || size_.rows <= screen.rows();
    rules.foreign = foreign_.empty() ? nullptr : &foreign_;
    return rules;
}

bool TerminalOutput::anyDrawnByAnother(const PaintRules& rules) const {
    for (int row = 1; row <= rules.rows; ++row) {
        for (int column = 1; column <= rules.columns; ++column) {
            if (drawnByAnother(front_, rules, row, column)) {
                return true;
            }
        }
    }
    return false;
}

bool TerminalOutput::knownBlank(const PaintRules& rules) const {
    for (int row = 1; row <= rules.rows; ++row) {
        for (int column = 1; column <= rules.columns; ++column) {
            if (!front_.known(row, column) || !isBlankGlyph(front_.at(row, column).glyph)) {
                return false;
            }
        }
    }
    return true;
}

void TerminalOutput::keepForeign(const Frame& frame) {
    if (foreign_.empty()) {
        return;
    }
    if (frame.blanked()) {
        foreign_.clear();
        return;
    }
    // Another program's output moves up with the rows that scroll, as it does on the terminal;
    // the row that comes in, and every cell drawn, are the console's.
    const auto rowLength = static_cast<std::ptrdiff_t>(ScreenModel::columns);
    const auto scrolling = foreign_.begin() + (frame.screen.rows() - 1) * rowLength;
    const auto scrolls =
        std::min(frame.scrolled(), static_cast<std::uint64_t>(frame.screen.rows()));
    for (std::uint64_t k = 0; k < scrolls; ++k) {
        std::move(foreign_.begin() + rowLength, scrolling, foreign_.begin());
        std::fill(scrolling - rowLength, scrolling, false);
    }
    for (int row = 1; row <= frame.screen.rows(); ++row) {
        for (int column = 1; column <= ScreenModel::columns; ++column) {
            if (frame.drawn(row, column)) {
                foreign_[static_cast<std::size_t>((row - 1) * rowLength + (column - 1))] = false;
            }
        }
    }
}

void TerminalOutput::paint(const ScreenModel& screen, bool blanked, std::uint64_t scrolls) {
    const PaintRules rules = rulesFor(screen);
    const bool foreign = anyDrawnByAnother(rules);
    // A blanking of the screen is sent as one, unless the terminal's screen is blank already.
    const bool erase = eraseAtPresent_ || (blanked && !knownBlank(rules));
    const int scrollBottom = std::min(screen.rows() - 1, size_.rows);
    const bool canScroll = scrolls > 0 && scrollBottom >= 2;

    std::optional<Candidate> best;
    const auto consider = [&](Candidate candidate) {
        paintChanges(screen, candidate.front, candidate.rules, candidate.state, candidate.bytes);
        if (!best || candidate.bytes.size() < best->bytes.size()) {
            best = std::move(candidate);
        }
    };
    // Another program's output moves with the console's rows only in a scroll of the terminal.
    if (!erase && !(foreign && canScroll)) {
        consider({state_, {}, front_, rules});
    }
    if (!erase && canScroll) {
        Candidate scrolled{state_, {}, front_, rules};
        useBlackBackground(screen.color, colors_, scrolled.state, scrolled.bytes);
        scrolled.bytes += scrollRegionUp(scrollBottom, scrolls);
        scrolled.state.cursor = {1, 1};
        const auto shown = std::min(scrolls, static_cast<std::uint64_t>(scrollBottom));
        for (std::uint64_t k = 0; k < shown; ++k) {
            scrolled.front.scrollUp(scrollBottom);
        }
        consider(std::move(scrolled));
    }
    // Erasing everything would take another program's output with it; after a blanking of the
    // model there is none left.
    if (erase || !foreign) {
        Candidate blank{state_, {}, front_, rules, true};
        useBlackBackground(firstGlyphColor(screen, rules), colors_, blank.state, blank.bytes);
        blank.bytes += eraseScreen;
        blank.front.knowBlank(rules.rows, rules.columns);
        blank.rules.eraseRightOfConsole = true;
        blank.rules.eraseBelowConsole = true;
        consider(std::move(blank));
    }
    bytes_ += best->bytes;
    state_ = best->state;
    front_ = std::move(best->front);
    recordPainted(screen, best->rules, front_);
    if (best->erasesScreen) {
        foreignOutside_ = false;
    }
    eraseAtPresent_ = false;
}

void TerminalOutput::moveCursor(CursorPlace to) {
    bytes_ += cursorMove(state_.cursor, to, sequences_ == SequenceSet::Xterm);
    state_.cursor = to;
}

void TerminalOutput::present(const Frame& frame) {
    const ScreenModel& screen = frame.screen;
    track(screen);
    const bool blanked = frame.blanked();
    keepForeign(frame);
    if (stale_ || eraseAtPresent_ || frame.anyChange()) {
        // Scrolls in the frame can be sent as scrolls while the screen was not blanked.
        paint(screen, blanked, blanked ? 0 : frame.scrolled());
    }
    moveCursor({std::min(screen.cursorRow, size_.rows),
                std::min({screen.cursorColumn, ScreenModel::columns, size_.columns})});
    stale_ = false;
}

void TerminalOutput::knowNothing(Unknown shown) {
    state_ = {};
    front_.forgetAll();
    if (shown == Unknown::AnotherProgramsOutput) {
        foreign_.assign(static_cast<std::size_t>(front_.rows() * ScreenModel::columns), true);
    } else {
        foreign_.clear();
    }
    eraseAtPresent_ = shown == Unknown::ToBeErased;
    foreignOutside_ = shown != Unknown::ToBeErased;
    stale_ = true;
}

void TerminalOutput::repaint(const Frame& frame) {
    track(frame.screen);
    knowNothing(Unknown::ToBeErased);
    present(frame);
}

void TerminalOutput::scrollRowsUp(const ScreenModel& screen, int lastRow) {
    track(screen);
    const int bottom = std::min(lastRow, size_.rows);
    useBlackBackground(screen.color, colors_, state_, bytes_);
    if (bottom < 2) {
        // A region of one row cannot be set; scrolling it only blanks it.
        moveCursor({1, 1});
        bytes_ += eraseLine;
        front_.forgetRow(1);
    } else {
        bytes_ += scrollRegionUp(bottom, 1);
        state_.cursor = {1, 1};
        front_.scrollUp(bottom);
        // What the console has for that row was not scrolled with the terminal's.
        front_.forgetRow(bottom);
    }
    stale_ = true;
}

void TerminalOutput::enterAlternateScreen() {
    bytes_ += enterAlternateSequence();
    knowNothing(Unknown::ToBeErased);
}

void TerminalOutput::startOver() {
    knowNothing(Unknown::ToBeErased);
}

void TerminalOutput::eraseWholeScreen() {
    bytes_ += erasedScreenSequence(colors_ != ColorDepth::None);
    knowNothing(Unknown::ToBeErased);
}

void TerminalOutput::takeOverModes() {
    bytes_ += takeOverSequence(sequences_);
}

void TerminalOutput::forgetState() {
    knowNothing(Unknown::AnotherProgramsOutput);
}

void TerminalOutput::cursorIsAt(int row, int column) {
    state_.cursor = {row, column};
}

std::string TerminalOutput::take() {
    std::string taken;
    taken.swap(bytes_);
    return taken;
}

}  // namespace vqr
