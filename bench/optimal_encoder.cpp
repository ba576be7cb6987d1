#include "optimal_encoder.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <unordered_map>

#include "screen/sgr_colors.h"
#include "terminal/cursor_move.h"

namespace vqr::bench {

namespace {

constexpr std::string_view eraseScreen = "\x1b[2J";
constexpr std::string_view eraseRowRest = "\x1b[K";
constexpr std::string_view eraseScreenRest = "\x1b[J";
constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

// The cursor (0 where not known) and the foreground drawn in (-1: the colours not known).
struct Terminal {
    int row = 0;
    int column = 0;
    int pen = -1;
};

std::uint32_t keyOf(const Terminal& t) {
    return static_cast<std::uint32_t>((t.row << 12) | (t.column << 5) | (t.pen + 1));
}
Terminal terminalOf(std::uint32_t key) {
    return {static_cast<int>(key >> 12), static_cast<int>((key >> 5) & 127),
            static_cast<int>(key & 31) - 1};
}

// The pens an erase or a blank may leave: the one drawn in, or any colour set in full.
void forEachBlackPen(int pen, const std::function<void(int, std::string)>& then) {
    if (pen >= 0) {
        then(pen, {});
        return;
    }
    for (int color = 0; color < 16; ++color) {
        then(color, colorSgr(color, ColorDepth::Sixteen));
    }
}

bool alike(const GridCell& shown, const GridCell& wanted) {
    return (shown.blank() && wanted.blank()) ||
           (shown.glyph == wanted.glyph && shown.color == wanted.color);
}

// The shortest painting of one screen over what the terminal shows, by a shortest-path search
// in reading order: at each cell the ways on are writing it (the cursor on it), moving to the
// next cell that differs and writing that, or erasing from a cell in the blank rest of a row or
// of the screen that reaches it.
class ScreenPaint {
  public:
    ScreenPaint(const CellGrid& wanted, const CellGrid& shown)
        : wanted_(wanted), columns_(wanted.columns()), cells_(wanted.rows() * columns_) {
        nextNeeded_.assign(static_cast<std::size_t>(cells_) + 1, cells_);
        for (int k = cells_ - 1; k >= 0; --k) {
            const bool needed = !alike(shown.at(rowOf(k), columnOf(k)), cell(k));
            nextNeeded_[static_cast<std::size_t>(k)] =
                needed ? k : nextNeeded_[static_cast<std::size_t>(k) + 1];
        }
        for (int k = 0; k < cells_; ++k) {
            if (!cell(k).blank()) {
                screenTail_ = k + 1;
            }
        }
    }

    // The bytes from `start`, and the terminal they leave.
    std::pair<std::string, Terminal> paint(Terminal start) const;

  private:
    struct Entry {
        std::size_t cost = none;
        int from = -1;  // the cell index of the state before, -1 for the start
        std::uint32_t fromKey = 0;
        std::string action;
    };
    using States = std::vector<std::unordered_map<std::uint32_t, Entry>>;

    int rowOf(int k) const { return k / columns_ + 1; }
    int columnOf(int k) const { return k % columns_ + 1; }
    int indexOf(int row, int column) const { return (row - 1) * columns_ + column - 1; }
    const GridCell& cell(int k) const { return wanted_.at(rowOf(k), columnOf(k)); }
    // The first cell of `k`'s row after its last visible character.
    int rowTail(int k) const {
        const int row = rowOf(k);
        for (int column = columns_; column >= 1; --column) {
            if (!wanted_.at(row, column).blank()) {
                return indexOf(row, column) + 1;
            }
        }
        return indexOf(row, 1);
    }
    std::string moveTo(const Terminal& t, int k) const {
        return cursorMove({t.row, t.column}, {rowOf(k), columnOf(k)});
    }

    // Writes cell k, the cursor on it.
    void write(States& states, int k, const Terminal& t, std::size_t cost, int from,
               std::uint32_t fromKey, const std::string& before) const;
    void erase(States& states, int k, int to, std::string_view sequence, const Terminal& t,
               std::size_t cost, int from, std::uint32_t fromKey) const;

    // Reaching `t` at cell `at` for `cost` bytes before `action`.
    static void relax(States& states, int at, const Terminal& t, std::size_t cost, int from,
                      std::uint32_t fromKey, std::string action) {
        Entry& entry = states[static_cast<std::size_t>(at)][keyOf(t)];
        if (cost + action.size() < entry.cost) {
            entry = {cost + action.size(), from, fromKey, std::move(action)};
        }
    }

    const CellGrid& wanted_;
    int columns_;
    int cells_;
    std::vector<int> nextNeeded_;
    int screenTail_ = 0;
};

void ScreenPaint::write(States& states, int k, const Terminal& t, std::size_t cost, int from,
                        std::uint32_t fromKey, const std::string& before) const {
    const GridCell& c = cell(k);
    // With autowrap off a write at the edge leaves the cursor there.
    const int column = std::min(columnOf(k) + 1, columns_);
    if (c.blank()) {
        forEachBlackPen(t.pen, [&](int pen, std::string sgr) {
            std::string action = before + sgr + c.glyph;
            relax(states, k + 1, {rowOf(k), column, pen}, cost, from, fromKey, std::move(action));
        });
        return;
    }
    std::string sgr;
    if (t.pen != c.color) {
        sgr = t.pen < 0 ? colorSgr(c.color, ColorDepth::Sixteen)
                        : foregroundSgr(c.color, t.pen, ColorDepth::Sixteen);
    }
    std::string action = before + sgr + c.glyph;
    relax(states, k + 1, {rowOf(k), column, c.color}, cost, from, fromKey, std::move(action));
}

void ScreenPaint::erase(States& states, int k, int to, std::string_view sequence, const Terminal& t,
                        std::size_t cost, int from, std::uint32_t fromKey) const {
    const std::string move = moveTo(t, k);
    forEachBlackPen(t.pen, [&](int pen, std::string sgr) {
        std::string action = move + sgr + std::string(sequence);
        relax(states, to, {rowOf(k), columnOf(k), pen}, cost, from, fromKey, std::move(action));
    });
}

std::pair<std::string, Terminal> ScreenPaint::paint(Terminal start) const {
    States states(static_cast<std::size_t>(cells_) + 1);
    relax(states, 0, start, 0, -1, 0, {});
    for (int at = 0; at < cells_; ++at) {
        for (const auto& [key, entry] : states[static_cast<std::size_t>(at)]) {
            const Terminal t = terminalOf(key);
            const std::size_t cost = entry.cost;
            const int next = nextNeeded_[static_cast<std::size_t>(at)];
            if (next == cells_) {
                relax(states, cells_, t, cost, at, key, {});
                continue;
            }
            const bool onCell = t.row == rowOf(at) && t.column == columnOf(at);
            if (onCell) {
                write(states, at, t, cost, at, key, {});
            }
            if (!(onCell && next == at)) {
                write(states, next, t, cost, at, key, moveTo(t, next));
            }
            // Erases from a cell between here and the next cell that differs, in the blank
            // rest of its row or of the screen: where the cursor is, or the ends of that stretch.
            const auto erasesFrom = [&](int tail, int to, std::string_view sequence) {
                const int low = std::max(at, tail);
                if (low > next) {
                    return;
                }
                erase(states, low, to, sequence, t, cost, at, key);
                erase(states, next, to, sequence, t, cost, at, key);
                const int cursor = t.column == 0 ? -1 : indexOf(t.row, t.column);
                if (t.row != 0 && cursor > low && cursor < next) {
                    erase(states, cursor, to, sequence, t, cost, at, key);
                }
            };
            erasesFrom(rowTail(next), indexOf(rowOf(next), 1) + columns_, eraseRowRest);
            erasesFrom(screenTail_, cells_, eraseScreenRest);
        }
    }
    // The cursor goes where the screen has it.
    const CursorPlace wantedCursor{wanted_.cursor.row, wanted_.cursor.column};
    std::size_t best = none;
    std::uint32_t bestKey = 0;
    for (const auto& [key, entry] : states[static_cast<std::size_t>(cells_)]) {
        const Terminal t = terminalOf(key);
        const std::size_t cost = entry.cost + cursorMove({t.row, t.column}, wantedCursor).size();
        if (cost < best) {
            best = cost;
            bestKey = key;
        }
    }
    Terminal end = terminalOf(bestKey);
    std::string bytes = cursorMove({end.row, end.column}, wantedCursor);
    for (int at = cells_; at >= 0;) {
        const Entry& entry = states[static_cast<std::size_t>(at)].at(bestKey);
        bytes.insert(0, entry.action);
        at = entry.from;
        bestKey = entry.fromKey;
    }
    end.row = wantedCursor.row;
    end.column = wantedCursor.column;
    return {bytes, end};
}

}  // namespace

OptimalPaint optimalPaint(const std::vector<CellGrid>& screens) {
    OptimalPaint result;
    Terminal terminal;
    const CellGrid* shown = nullptr;
    for (const CellGrid& screen : screens) {
        const CellGrid blank = blankCellGrid(screen.rows(), screen.columns());
        std::string best;
        Terminal after;
        // The screen erased first, with the background it needs.
        forEachBlackPen(terminal.pen, [&](int pen, std::string sgr) {
            Terminal erased = terminal;
            erased.pen = pen;
            auto [bytes, end] = ScreenPaint(screen, blank).paint(erased);
            bytes.insert(0, sgr + std::string(eraseScreen));
            if (best.empty() || bytes.size() < best.size()) {
                best = std::move(bytes);
                after = end;
            }
        });
        if (shown != nullptr) {
            auto [bytes, end] = ScreenPaint(screen, *shown).paint(terminal);
            if (bytes.size() < best.size()) {
                best = std::move(bytes);
                after = end;
            }
        }
        result.bytesPerScreen.push_back(best.size());
        result.bytes += best;
        terminal = after;
        shown = &screen;
    }
    return result;
}

}  // namespace vqr::bench
