#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vqr::test {

struct ProgramResult {
    std::string output;  // standard output
    std::string errors;  // standard error
    int status = -1;     // the exit status; -1 when it did not exit by itself in time
};

// Runs the built program (VQRINFO_BINARY) with `arguments` in `directory`, standard input from
// /dev/null and both outputs read through pipes, and waits for it (20 s at most).
ProgramResult runProgram(const std::filesystem::path& directory,
                         const std::vector<std::string>& arguments);

}  // namespace vqr::test
