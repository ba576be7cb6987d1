#pragma once

#include <cstddef>

#include "screen_snapshot.h"

namespace vqr::bench {

// The bytes a terminal writer would need to turn `before` into `after` if it sent only the rows
// that changed, each as one cursor move, its cells up to the last non-blank one with a colour
// code (ESC [ 0 ; 3x ; 40 m, 10 bytes) where a visible character's colour changes, and an erase
// to the end of the row when the old row was longer. The colour carries over from row to row.
// Both snapshots have the same size.
std::size_t rowRedrawBytes(const ScreenSnapshot& before, const ScreenSnapshot& after);

}  // namespace vqr::bench
