#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "screen_snapshot.h"

namespace vqr::bench {

// The screens the program writes as plain text (standard output not a terminal to it: TERM is
// dumb) when it runs in `directory`: one for each key wait, each a list of rows.
std::vector<std::vector<std::string>> plainScreens(const std::filesystem::path& program,
                                                   const std::filesystem::path& directory);

// Empty when the terminal's screen shows the plain screen's text, row by row (rows past it
// blank), every cell on the black background and every visible character in a text-mode
// colour; otherwise what differs first.
std::string screenMismatch(const ScreenSnapshot& shown, const std::vector<std::string>& plain);

}  // namespace vqr::bench
