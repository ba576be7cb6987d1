#pragma once

#include <cstddef>
#include <string>

namespace vqr {

// The work files this process created, kept in fixed room so that an ending action can remove
// them when the program is ended from outside (a signal, Ctrl-C, the console closed). A work file
// that was there before the run, or that someone else has put in the place of ours since, is
// never removed. Each recorded file is held open, by a handle no child process inherits, until it
// is forgotten. The file layer of each platform opens the work files through its own
// openRecordingCreation (created_work_files_posix.h, created_work_files_win32.h).

// The record's room: files at once, and the bytes of a name (its ending zero included). The four
// work files take four of the files. A work file whose name does not fit is refused as too long a
// name, and one that would be created with every place taken is refused as too many open files:
// an ending could not remove them.
inline constexpr std::size_t createdFileRoom = 8;
inline constexpr std::size_t createdFileNameRoom = 64;

// `name` has been deleted: it is no longer the program's to remove.
void forgetCreatedFile(const std::string& name);

// Deletes every recorded file that is still the file this process created. Safe as an ending
// action (on POSIX async-signal-safe).
void removeCreatedWorkFiles();

}  // namespace vqr
