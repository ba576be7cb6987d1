#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vqr {

// A path from the configuration taken apart: its directories and file name, in order.
struct PathParts {
    bool absolute = false;
    std::vector<std::string> components;  // no empty ones; "." and ".." kept as written
};

// The file system's limits on one name and on a whole path, in bytes.
struct PathLimits {
    std::size_t name = 0;
    std::size_t path = 0;
};

// Checks the form of a path to be opened for reading before any file is looked at and splits it
// at "/" and "\": 52 when it is empty, 64 when it is malformed or over a limit, 68 when it names
// a drive (there are none here). `currentDepth` is the number of directories between the root and
// the current directory, so that a ".." above the root is seen in relative paths too.
PathParts splitReadPath(std::string_view path, std::size_t currentDepth, PathLimits limits);

}  // namespace vqr
