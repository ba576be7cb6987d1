#pragma once

#include <string>

namespace vqr {

// Makes `path` (UTF-8 on Windows) the process's current folder. Empty when it did; otherwise
// why not, as the system says it ("No such file or directory", "Not a directory").
std::string changeFolder(const std::string& path);

}  // namespace vqr
