#pragma once

#include <cstddef>
#include <string>

#include "intake/path_rules.h"

namespace vqr {

// The number of folders between the root of a drive ('\0' for the current drive) and that
// drive's current folder.
std::size_t currentFolderDepth(char drive);

// The path on disk that a configuration path names, in the verbatim form "\\?\" that the system
// takes as it stands: no name is trimmed or taken for a device ("NET.LST " is not "NET.LST",
// "CON" is a file), and "." and ".." have been resolved here, as the path rules allow them.
std::wstring verbatimPath(const PathParts& parts);

}  // namespace vqr
