#pragma once

#include <string>

#include "intake/created_work_files.h"

namespace vqr {

// Opens the work file `name` of the current directory with `flags` (open(2)'s, without
// O_CREAT), creating it when it is missing; the descriptor, or -1 with errno set. A file this
// open created is recorded, no signal coming between the creation and the record, and is open
// for reading too when created for writing: the record keeps that descriptor and lends it
// (isRecordedDescriptor), so that the run reads the work file back through it.
int openRecordingCreation(const std::string& name, int flags);

// Whether `fd` is the descriptor the record keeps of a file it created: lent, to be given back
// (giveBackRecordedDescriptor), never closed.
bool isRecordedDescriptor(int fd);

// The recorded descriptor of the work file `name`, lent, open for reading and writing; -1 when
// the record holds no file of that name.
int lendRecordedDescriptor(const std::string& name);

// The borrower of a lent descriptor is done with it.
void giveBackRecordedDescriptor(int fd);

}  // namespace vqr
