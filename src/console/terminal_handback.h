#pragma once

#include <string>

namespace vqr {

// What gives the terminal back as the program found it, at the end or when a signal ends the
// program: the restore of the terminal's output, then the default colours once more, because
// leaving the alternate screen brings back the colours that were drawn in when it was entered.
// `color` false: no colour code at all (NO_COLOR).
std::string handBackSequence(bool color, bool alternateScreen);

}  // namespace vqr
