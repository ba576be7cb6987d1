#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace vqr {

// Writes `question` as one line and waits for y, Y, n or N; every other key is taken and
// dropped. `answer` holds the last key read, in upper case. Returns "Y" or "N"; "N" once no
// key can come any more, so that nothing is run unattended.
std::string askYesNo(Console& console, std::string_view question, std::string& answer);

}  // namespace vqr
