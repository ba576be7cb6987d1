#pragma once

#include <filesystem>
#include <string_view>

namespace vqr::test {

// The program `name` (a helper the build puts beside the test programs) in the folder of the
// running test program.
std::filesystem::path besideThisProgram(std::wstring_view name);

}  // namespace vqr::test
