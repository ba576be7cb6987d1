#pragma once

#include <istream>
#include <ostream>
#include <vector>

#include "cell_grid.h"

namespace vqr::bench {

// Screens as text, for a painter to read: a line "rows columns count", then for each screen a
// line "cursor row column" and, for each row, its glyphs (one UTF-8 character a cell) on one
// line and its colours on the next (a hexadecimal digit a cell, '.' for the default).
void writeScreens(std::ostream& out, const std::vector<CellGrid>& screens);
// The screens written by writeScreens; empty when the text is not in that form.
std::vector<CellGrid> readScreens(std::istream& in);

}  // namespace vqr::bench
