#pragma once

#include <windows.h>

#include <string>

#include "intake/created_work_files.h"

namespace vqr {

// Opens the work file `name` of the current directory with `rights`, sharing it in every way
// and never following a reparse point, creating it when no name of that kind is there at all;
// the handle, or INVALID_HANDLE_VALUE with the system's error as the last error. A file this
// open created is recorded, no console event that ends the program coming between the creation
// and the record.
HANDLE openRecordingCreation(const std::wstring& name, DWORD rights);

}  // namespace vqr
