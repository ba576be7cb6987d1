#pragma once

#include <string>

namespace vqr {

// The work files this process created, kept in fixed room so that an ending action can remove
// them when the program is ended from outside (a signal, Ctrl-C, the console closed). A work file
// that was there before the run, or that someone else has put in the place of ours since, is
// never removed. Each recorded file is held open, by a handle no child process inherits, until it
// is forgotten. The file layer of each platform opens the work files through its own
// openRecordingCreation (created_work_files_posix.h, created_work_files_win32.h).

// `name` has been deleted: it is no longer the program's to remove.
void forgetCreatedFile(const std::string& name);

// Deletes every recorded file that is still the file this process created. Safe as an ending
// action (on POSIX async-signal-safe).
void removeCreatedWorkFiles();

}  // namespace vqr
