#pragma once

#include <string>

namespace vqr {

// The system's reason for an error code (an errno value) as it ends a cause in brackets:
// "permission denied", "no space left on device".
std::string systemReason(int error);

}  // namespace vqr
