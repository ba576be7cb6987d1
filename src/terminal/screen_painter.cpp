#include "terminal/screen_painter.h"

#include "screen/cp437.h"
#include "screen/sgr_colors.h"

namespace vqr {

namespace {

constexpr std::string_view eraseRowRest = "\x1b[K";
constexpr std::string_view eraseScreenRest = "\x1b[J";

// Bytes for the terminal and where they leave it; a painting tries some of them side by side.
struct Stroke {
    TerminalState state;
    std::string bytes;
};

class Painter {
  public:
    Painter(const ScreenModel& screen, const FrontBuffer& front, const PaintRules& rules)
        : screen_(screen), front_(front), rules_(rules) {
        for (int row = 1; row <= rules_.rows; ++row) {
            if (lastText(row) > 0) {
                lastTextRow_ = row;
            }
        }
    }

    // Rows `row` to the last.
    void paintFrom(int row, Stroke& stroke) const;

  private:
    // Blanks look alike on the black background whatever their colour.
    bool alike(const Cell& shown, const Cell& wanted) const {
        if (isBlankGlyph(shown.glyph) && isBlankGlyph(wanted.glyph)) {
            return true;
        }
        return shown.glyph == wanted.glyph &&
               (rules_.colors == ColorDepth::None || shown.color == wanted.color);
    }
    bool needed(int row, int column) const {
        if (drawnByAnother(front_, rules_, row, column)) {
            return false;
        }
        return !front_.known(row, column) ||
               !alike(front_.at(row, column), screen_.at(row, column));
    }
    // The last column that shows a visible character, 0 for a blank row.
    int lastText(int row) const;
    // The first cell from `from` on, in reading order, that must be written.
    CursorPlace firstNeeded(CursorPlace from) const;
    // Whether an erase of the row's rest (or the screen's) at `from` touches nothing that must
    // stay.
    bool erasable(CursorPlace from, bool toScreenEnd) const;

    void moveTo(Stroke& stroke, CursorPlace to) const;
    void usePen(Stroke& stroke, int color) const;
    // The cursor stands on the cell.
    void writeCell(Stroke& stroke, int row, int column) const;
    // Puts the cursor on the cell: a move, or the cells before it written again.
    void approach(Stroke& stroke, int row, int column) const;
    bool gapRewritable(const Stroke& stroke, int row, int column, std::size_t limit) const;
    void erase(Stroke& stroke, CursorPlace from, std::string_view sequence) const;
    // The cells of the row up to `lastColumn` that must be written.
    void paintText(Stroke& stroke, int row, int lastColumn) const;
    // The row's cells from `from` on, all blank in the model: written, or erased at once.
    void paintTail(Stroke& stroke, int row, int from) const;

    const ScreenModel& screen_;
    const FrontBuffer& front_;
    const PaintRules& rules_;
    int lastTextRow_ = 0;
};

int Painter::lastText(int row) const {
    for (int column = rules_.columns; column >= 1; --column) {
        if (!isBlankGlyph(screen_.at(row, column).glyph)) {
            return column;
        }
    }
    return 0;
}

CursorPlace Painter::firstNeeded(CursorPlace from) const {
    for (int row = from.row; row <= rules_.rows; ++row) {
        for (int column = row == from.row ? from.column : 1; column <= rules_.columns; ++column) {
            if (needed(row, column)) {
                return {row, column};
            }
        }
    }
    return {};
}

bool Painter::erasable(CursorPlace from, bool toScreenEnd) const {
    if (!rules_.eraseRightOfConsole || (toScreenEnd && !rules_.eraseBelowConsole)) {
        return false;
    }
    const int lastRow = toScreenEnd ? rules_.rows : from.row;
    for (int row = from.row; row <= lastRow; ++row) {
        for (int column = row == from.row ? from.column : 1; column <= rules_.columns; ++column) {
            if (drawnByAnother(front_, rules_, row, column)) {
                return false;
            }
        }
    }
    return true;
}

void Painter::moveTo(Stroke& stroke, CursorPlace to) const {
    stroke.bytes += cursorMove(stroke.state.cursor, to, rules_.nextLines);
    stroke.state.cursor = to;
}

void Painter::usePen(Stroke& stroke, int color) const {
    if (rules_.colors == ColorDepth::None || stroke.state.pen == color) {
        return;
    }
    stroke.bytes += stroke.state.pen < 0 ? colorSgr(color, rules_.colors)
                                         : foregroundSgr(color, stroke.state.pen, rules_.colors);
    stroke.state.pen = color;
}

void Painter::writeCell(Stroke& stroke, int row, int column) const {
    const Cell& cell = screen_.at(row, column);
    if (isBlankGlyph(cell.glyph)) {
        // A blank shows only the background, whatever the foreground.
        useBlackBackground(cell.color, rules_.colors, stroke.state, stroke.bytes);
    } else {
        usePen(stroke, cell.color);
    }
    stroke.bytes += glyphText(cell.glyph, rules_.asciiOnly);
    // With autowrap off a write at the terminal's edge leaves the cursor there; its column is
    // not trusted, so that a terminal that differs only costs a longer move.
    stroke.state.cursor.column = column < rules_.terminalColumns ? column + 1 : 0;
}

bool Painter::gapRewritable(const Stroke& stroke, int row, int column, std::size_t limit) const {
    const int pen = stroke.state.pen;
    std::size_t bytes = 0;
    for (int gap = stroke.state.cursor.column; gap < column; ++gap) {
        if (!front_.known(row, gap) || needed(row, gap)) {
            return false;
        }
        const Cell& cell = screen_.at(row, gap);
        // Written again as they stand, without a colour change.
        if (rules_.colors != ColorDepth::None &&
            (pen < 0 || (!isBlankGlyph(cell.glyph) && cell.color != pen))) {
            return false;
        }
        bytes += glyphText(cell.glyph, rules_.asciiOnly).size();
        if (bytes >= limit) {
            return false;
        }
    }
    return true;
}

void Painter::approach(Stroke& stroke, int row, int column) const {
    const CursorPlace at = stroke.state.cursor;
    const std::string move = cursorMove(at, {row, column}, rules_.nextLines);
    if (move.empty()) {
        return;
    }
    if (at.row == row && at.column != 0 && at.column < column &&
        gapRewritable(stroke, row, column, move.size())) {
        for (int gap = at.column; gap < column; ++gap) {
            writeCell(stroke, row, gap);
        }
        return;
    }
    stroke.bytes += move;
    stroke.state.cursor = {row, column};
}

void Painter::erase(Stroke& stroke, CursorPlace from, std::string_view sequence) const {
    moveTo(stroke, from);
    // The erase fills with the current background, which must be the black one.
    useBlackBackground(screen_.at(from.row, from.column).color, rules_.colors, stroke.state,
                       stroke.bytes);
    stroke.bytes += sequence;
}

void Painter::paintText(Stroke& stroke, int row, int lastColumn) const {
    for (int column = 1; column <= lastColumn; ++column) {
        if (needed(row, column)) {
            approach(stroke, row, column);
            writeCell(stroke, row, column);
        }
    }
}

void Painter::paintTail(Stroke& stroke, int row, int from) const {
    const CursorPlace first = firstNeeded({row, from});
    if (first.row != row) {
        return;
    }
    Stroke written{stroke.state, {}};
    for (int column = first.column; column <= rules_.columns; ++column) {
        if (needed(row, column)) {
            approach(written, row, column);
            writeCell(written, row, column);
        }
    }
    if (erasable(first, false)) {
        Stroke erased{stroke.state, {}};
        erase(erased, first, eraseRowRest);
        if (erased.bytes.size() <= written.bytes.size()) {
            written = std::move(erased);
        }
    }
    stroke.bytes += written.bytes;
    stroke.state = written.state;
}

void Painter::paintFrom(int row, Stroke& stroke) const {
    for (; row <= rules_.rows; ++row) {
        const int text = lastText(row);
        paintText(stroke, row, text);
        if (row >= lastTextRow_) {
            // Everything after this row's text is blank: one erase may stand for the rest.
            const CursorPlace first = firstNeeded({row, text + 1});
            if (first.row == 0) {
                return;
            }
            if (erasable(first, true)) {
                Stroke erased{stroke.state, {}};
                erase(erased, first, eraseScreenRest);
                Stroke rowByRow{stroke.state, {}};
                paintTail(rowByRow, row, text + 1);
                paintFrom(row + 1, rowByRow);
                const Stroke& shorter =
                    erased.bytes.size() <= rowByRow.bytes.size() ? erased : rowByRow;
                stroke.bytes += shorter.bytes;
                stroke.state = shorter.state;
                return;
            }
        }
        paintTail(stroke, row, text + 1);
    }
}

}  // namespace

bool drawnByAnother(const FrontBuffer& front, const PaintRules& rules, int row, int column) {
    return rules.foreign != nullptr && !front.known(row, column) &&
           (*rules.foreign)[static_cast<std::size_t>((row - 1) * ScreenModel::columns +
                                                     (column - 1))];
}

void useBlackBackground(int color, ColorDepth colors, TerminalState& state, std::string& bytes) {
    if (colors != ColorDepth::None && state.pen < 0) {
        bytes += colorSgr(color, colors);
        state.pen = color;
    }
}

void paintChanges(const ScreenModel& screen, const FrontBuffer& front, const PaintRules& rules,
                  TerminalState& state, std::string& bytes) {
    Stroke stroke{state, {}};
    Painter(screen, front, rules).paintFrom(1, stroke);
    bytes += stroke.bytes;
    state = stroke.state;
}

void recordPainted(const ScreenModel& screen, const PaintRules& rules, FrontBuffer& front) {
    for (int row = 1; row <= rules.rows; ++row) {
        for (int column = 1; column <= rules.columns; ++column) {
            if (!drawnByAnother(front, rules, row, column)) {
                front.show(row, column, screen.at(row, column));
            }
        }
    }
}

}  // namespace vqr
