#pragma once

#include <filesystem>
#include <vector>

#include "support/league_generator.h"

namespace vqr::test {

// The report's screens as an 80 x 50 terminal shows them: the program run in `folder` in a
// pseudo-terminal, each screen read once the program has gone quiet at a key wait (a key is sent
// then), until it ends. A row whose characters show in more than one colour, or not on black,
// gets colour -1.
std::vector<ExpectedScreen> terminalScreens(const std::filesystem::path& folder);

}  // namespace vqr::test
