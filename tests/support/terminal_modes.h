#pragma once

#include <string>
#include <string_view>

namespace vqr::test {

// What a terminal of rows x columns is left with once it has been sent `output`, against what a
// shell expects of it: the main screen, the cursor shown, no mouse reports, normal cursor keys
// and keypad, replace (not insert) mode, the ASCII character set, autowrap on, the whole screen
// scrolling and the default colours. Empty when all is so; otherwise the odd modes, one per
// line. The output is replayed on a terminal of its own, which is probed by writing to it.
std::string oddModesAfter(std::string_view output, int rows, int columns);

}  // namespace vqr::test
