/*
 * Takes the current time, converts it to local calendar fields with the reentrant localtime_r and
 * formats them.
 */
#include "support/local_date.h"

#include <ctime>

namespace vqr::test {

std::string todayAsShown() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%m-%d-%Y", &local);
    return text;
}

}  // namespace vqr::test
