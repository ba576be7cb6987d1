/*
 * Builds on restoreSequence, adding one more colour reset only when colour and the alternate
 * screen are both on.
 */
#include "console/terminal_handback.h"

#include "console/terminal_output.h"

namespace vqr {

std::string handBackSequence(bool color, bool alternateScreen) {
    std::string bytes = restoreSequence(color, alternateScreen);
    if (color && alternateScreen) {
        bytes += "\x1b[0m";
    }
    return bytes;
}

}  // namespace vqr
