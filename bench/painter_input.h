#pragma once

#include <vector>

#include "screen_snapshot.h"

namespace vqr::bench {

// The screens of the screen file a painter is given as its one argument; ends the program with
// a message when there is no such file or it holds no screens.
std::vector<ScreenSnapshot> paintersScreens(int argc, char** argv);

// The text-mode colour a painter gives the cell: blanks all take one colour, as a program's
// blank areas would.
int paintedColor(const SnapshotCell& cell);

}  // namespace vqr::bench
