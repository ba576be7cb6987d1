#pragma once

namespace vqr {

// How many colours the terminal shows: none (no colour codes at all), the eight base colours
// (the bright ones as bold plus the base colour), or all sixteen.
enum class ColorDepth { None, Eight, Sixteen };

}  // namespace vqr
