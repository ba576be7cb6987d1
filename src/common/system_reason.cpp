#include "common/system_reason.h"

#include <cstring>

namespace vqr {

std::string systemReason(int error) {
    std::string reason = std::strerror(error);
    // Only a capital letter followed by small ones is lowered, so "I/O" keeps its capitals.
    if (reason.size() > 1 && reason[0] >= 'A' && reason[0] <= 'Z' && reason[1] >= 'a' &&
        reason[1] <= 'z') {
        reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
    }
    return reason;
}

}  // namespace vqr
