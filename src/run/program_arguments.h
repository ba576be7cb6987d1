#pragma once

#include <string>
#include <vector>

namespace vqr {

// The program's arguments after its own name, in UTF-8 on every system, so that a folder or
// an --output path may have any characters: on POSIX `argv` as it stands, on Windows the wide
// command line of the process (`argv` is left aside, as the system's ANSI code page cannot hold
// every name).
std::vector<std::string> programArguments(int argc, char** argv);

}  // namespace vqr
