#pragma once

#include <string>

#include "intake/created_work_files.h"

namespace vqr {

// Opens the work file `name` of the current directory with `flags` (open(2)'s, without
// O_CREAT), creating it when it is missing; the descriptor, or -1 with errno set. A file this
// open created is recorded, no signal coming between the creation and the record.
int openRecordingCreation(const std::string& name, int flags);

}  // namespace vqr
