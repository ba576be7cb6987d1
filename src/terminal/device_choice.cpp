#include "terminal/device_choice.h"

#include <cstdlib>

namespace vqr {

bool noColorAsked() {
    const char* noColor = std::getenv("NO_COLOR");
    return noColor != nullptr && *noColor != '\0';
}

}  // namespace vqr
