#pragma once

#include <string>

namespace vqr {

// Makes `path` (UTF-8 on Windows) the process's current folder. Empty when it did; otherwise
// why not, as the system says it ("No such file or directory", "Not a directory").
std::string changeFolder(const std::string& path);

// The process's current folder as an absolute path (UTF-8 on Windows); empty when the system
// cannot tell it.
std::string currentFolder();

}  // namespace vqr
