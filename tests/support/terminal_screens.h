#pragma once

#include <filesystem>
#include <vector>

#include "support/screen_snapshot.h"

namespace vqr::test {

// The report's screens as an 80 x 50 terminal shows them: the program run in `folder` in a
// pseudo-terminal, each screen read once the program has gone quiet at a key wait (a key is sent
// then), until it ends.
std::vector<ScreenSnapshot> terminalScreens(const std::filesystem::path& folder);

}  // namespace vqr::test
