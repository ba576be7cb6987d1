#pragma once

#include <string>

#include "console/screen_sink.h"

namespace vqr {

// A screen that nobody sees: a run that writes its report's figures as data draws its screens
// as a bulletin's run would, and they go nowhere.
class UnshownSink : public ScreenSink {
  public:
    void present(const Frame&) override {}
    std::string outputFailure() const override { return {}; }
};

}  // namespace vqr
