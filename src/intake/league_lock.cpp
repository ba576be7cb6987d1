/*
 * Polls the league's lock through one handle until it is taken, proves unsupported or the patience
 * runs out.
 */
#include "intake/league_lock.h"

#include <thread>

#include "common/failure.h"
#include "intake/companion_config.h"

namespace vqr {

namespace {
// Short against a run's few milliseconds, long enough not to busy the processor.
constexpr std::chrono::milliseconds retryInterval{10};
}  // namespace

std::unique_ptr<LockHandle> lockLeague(FileLayer& files, std::chrono::milliseconds patience) {
    std::unique_ptr<LockHandle> lock = files.openLeagueLock(companionConfigName);
    if (!lock) {
        return nullptr;
    }
    // The steady clock keeps a change of the system time from stretching or cutting the wait.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        switch (lock->tryLock()) {
            case LockResult::Locked:
                return lock;
            case LockResult::Unsupported:
                return nullptr;
            case LockResult::HeldElsewhere:
                // Leaves only the switch; the loop goes on to the deadline check.
                break;
        }
        // Checked after the attempt, so a patience of 0 still tries once before failing.
        if (std::chrono::steady_clock::now() >= deadline) {
            fail(err::PermissionDenied, "locking the league",
                 {{}, {}, "another vqrinfo is using the league in " + files.currentFolder()});
        }
        std::this_thread::sleep_for(retryInterval);
    }
}

}  // namespace vqr
