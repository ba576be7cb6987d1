#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vqr {

// A path from the configuration taken apart: its drive, its directories and file name, in order.
struct PathParts {
    char drive = '\0';     // the drive letter in upper case; '\0' when the path names none
    bool network = false;  // "\\server\share\...": the first two components are the share
    bool absolute = false;
    std::vector<std::string> components;  // no empty ones; "." and ".." kept as written
};

// The file system's limits on one name and on a whole path, in bytes.
struct PathLimits {
    std::size_t name = 0;
    std::size_t path = 0;
};

// What a drive letter ("C:" before a path) means on a file system.
enum class DriveLetters {
    None,  // the file system has no drives: every drive named is missing (err::DeviceUnavailable)
    Honoured,  // a drive of the system; "\\server\share" names a network share
};

// The number of directories between the root and the current directory of a drive ('\0' for the
// current drive); asked only for a relative path whose ".." climbs above the current directory,
// so that a ".." above the root is seen there too.
using CurrentDepth = std::function<std::size_t(char drive)>;

// Checks the form of a path to be opened for reading before any file is looked at and splits it
// at "/" and "\": err::BadFileNameOrNumber when it is empty, err::BadFileName when it is malformed
// or over a limit, err::DeviceUnavailable when it names a drive on a file system without drives.
PathParts splitReadPath(std::string_view path, PathLimits limits, DriveLetters drives,
                        const CurrentDepth& currentDepth);

}  // namespace vqr
