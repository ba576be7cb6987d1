#pragma once

#include <string>

namespace vqr {

// The work files this process created, kept in fixed room so that a signal handler can remove
// them when a signal ends the program. A work file that was there before the run, or that
// someone else has put in the place of ours since, is never removed. Each recorded file is held
// open (close-on-exec) until it is forgotten.

// Opens the work file `name` of the current directory with `flags` (open(2)'s, without
// O_CREAT), creating it when it is missing; the descriptor, or -1 with errno set. A file this
// open created is recorded, no signal coming between the creation and the record.
int openRecordingCreation(const std::string& name, int flags);

// `name` has been deleted: it is no longer the program's to remove.
void forgetCreatedFile(const std::string& name);

// Deletes every recorded file that is still the file this process created. Async-signal-safe.
void removeCreatedWorkFiles();

}  // namespace vqr
