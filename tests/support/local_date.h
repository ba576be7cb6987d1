#pragma once

#include <string>

namespace vqr::test {

// Today's local date as the report's title shows it: "MM-DD-YYYY", worked out here on its own
// rather than through the program's clock.
std::string todayAsShown();

}  // namespace vqr::test
