#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>

#include "common/ending_signals.h"

namespace vqr {
namespace {

void firstAction() {}
void otherAction() {}

// The room is a stated limit: an action past it is refused aloud rather than dropped, and taking
// an action away gives its room back.
TEST(EndingActions, AnActionPastTheRoomIsRefusedAndRemovingOneMakesRoom) {
    addEndingAction(firstAction);
    for (std::size_t added = 1; added < endingActionRoom; ++added) {
        addEndingAction(otherAction);
    }
    EXPECT_THROW(addEndingAction(otherAction), std::length_error);
    removeEndingAction(firstAction);
    EXPECT_NO_THROW(addEndingAction(firstAction));
    EXPECT_THROW(addEndingAction(firstAction), std::length_error);
    removeEndingAction(firstAction);
    removeEndingAction(otherAction);
}

}  // namespace
}  // namespace vqr
