#pragma once

#include <vector>

#include "cell_grid.h"

namespace vqr::bench {

// The screens of the screen file a painter is given as its one argument; ends the program with
// a message when there is no such file or it holds no screens.
std::vector<CellGrid> paintersScreens(int argc, char** argv);

// The text-mode colour a painter gives the cell: blanks all take one colour, as a program's
// blank areas would.
int paintedColor(const GridCell& cell);

}  // namespace vqr::bench
