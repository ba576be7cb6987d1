#pragma once

#include <memory>

#include "recovery/process_runner.h"

namespace vqr {

// The process runner of the system the program runs on, its interpreter named by COMSPEC as the
// program's environment has it now.
std::unique_ptr<ProcessRunner> systemProcessRunner();

}  // namespace vqr
