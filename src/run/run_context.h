#pragma once

namespace vqr {

// All state of one run. A fresh one starts every run, at program start and at every restart,
// so nothing of a failed run survives it.
struct RunContext {
    bool trapArmed = false;
};

}  // namespace vqr
