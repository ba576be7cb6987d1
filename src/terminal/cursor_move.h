#pragma once

#include <string>

namespace vqr {

// A place on the terminal, rows and columns from 1; 0 for a row or column that is not known.
struct CursorPlace {
    int row = 0;
    int column = 0;
    bool operator==(const CursorPlace&) const = default;
};

// The fewest bytes that take the terminal's cursor from `from` (what is known of it) to `to`
// (known): an absolute move, a row or a column alone, a relative move, a carriage return, a
// backspace, a next-line or an index, or a vertical move followed by a horizontal one. For a
// terminal with autowrap off, no scroll region, and both rows on it; empty when the cursor is
// already there. Line feeds are never used: the terminal may turn them into a new line.
// `nextLines` false: no index and no next line (ESC D, ESC E), for a device that does not take
// them.
std::string cursorMove(CursorPlace from, CursorPlace to, bool nextLines = true);

}  // namespace vqr
