/*
 * Keeps the ending actions in a fixed table of atomic slots, where null marks a free one. Adding
 * claims the first free slot by compare-and-exchange, and running calls what it finds in slot
 * order.
 */
#include "common/ending_actions.h"

#include <array>
#include <atomic>
#include <stdexcept>

#include "common/ending_signals.h"

namespace vqr {

namespace {

std::array<std::atomic<EndingAction>, endingActionRoom> actions{};
static_assert(std::atomic<EndingAction>::is_always_lock_free, "read by a signal handler");

}  // namespace

void runEndingActions() {
    for (const std::atomic<EndingAction>& slot : actions) {
        // Loaded once, so that a removal between test and call cannot lead to calling null.
        if (const EndingAction action = slot.load()) {
            action();
        }
    }
}

void addEndingAction(EndingAction action) {
    for (std::atomic<EndingAction>& slot : actions) {
        EndingAction empty = nullptr;
        if (slot.compare_exchange_strong(empty, action)) {
            return;
        }
    }
    throw std::length_error("no room for another ending action");
}

void removeEndingAction(EndingAction action) {
    for (std::atomic<EndingAction>& slot : actions) {
        // Set afresh for each slot, as a failed exchange overwrites it with the slot's content.
        EndingAction present = action;
        slot.compare_exchange_strong(present, nullptr);
    }
}

}  // namespace vqr
