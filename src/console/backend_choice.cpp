#include "console/backend_choice.h"

#include <unistd.h>

#include "console/plain_backend.h"

namespace vqr {

std::unique_ptr<ConsoleBackend> makeConsoleBackend() {
    return std::make_unique<PlainBackend>(STDIN_FILENO, STDOUT_FILENO, ::isatty(STDIN_FILENO) == 1);
}

}  // namespace vqr
