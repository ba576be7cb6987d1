#include "recovery/fatal_failure.h"

#include <chrono>
#include <string>
#include <thread>

namespace vqr {

namespace {

// Long enough that a key still held or typed ahead is discarded rather than taken as the answer.
constexpr auto pauseBeforeKey = std::chrono::milliseconds(500);

}  // namespace

void reportFatalFailure(const Failure& failure, Console& console, bool interactive) {
    console.endLine();
    const std::string where = failure.where().empty() ? "VQR Info" : failure.where();
    console.writeText(std::string(standardText(failure.number())) + " in " + where);
    console.endLine();
    if (!interactive) {
        return;
    }
    console.endLine();
    console.writeText("Hit any key to return to system");
    console.flush();
    std::this_thread::sleep_for(pauseBeforeKey);
    console.discardPendingKeys();
    console.readKey();
    console.endLine();
}

}  // namespace vqr
