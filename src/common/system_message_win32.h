#pragma once

#include <string>

namespace vqr {

// The system's own message for a Windows error code (GetLastError's), in UTF-8 and without its
// closing full stop, as strerror gives it for an errno value: "Access denied".
std::string systemMessage(unsigned long error);

}  // namespace vqr
