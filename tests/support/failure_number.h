#pragma once

#include <functional>

#include "common/failure.h"

namespace vqr::test {

// The number of the failure that `action` throws; 0 when it ends normally.
inline int failureNumberOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Failure& failure) {
        return failure.number();
    }
    return 0;
}

}  // namespace vqr::test
