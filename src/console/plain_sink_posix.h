#pragma once

#include <cstdint>

#include "console/screen_sink.h"

namespace vqr {

// The console's screen where standard output is no terminal: no escape sequences, and each
// screen written to `outputFd` once as plain UTF-8 text, at the first present after anything was
// drawn on it (the console presents before it blanks a screen, and at the end).
class PlainSink : public ScreenSink {
  public:
    static constexpr int plainStartupRows = 25;

    explicit PlainSink(int outputFd) : outputFd_(outputFd) {}

    int startupRows() override { return plainStartupRows; }
    bool canShowReportMode() override { return true; }
    void present(const ScreenModel& screen) override;
    void enterReportMode(const ScreenModel&) override {}
    void leaveReportMode() override {}
    void beforeChildProcess() override {}
    void afterChildProcess(ScreenModel&) override {}
    void finish() override {}
    bool outputLost() const override { return lost_; }

  private:
    int outputFd_;
    std::uint64_t writtenStamp_ = 0;  // the model's last stamp when it was last looked at
    bool wroteScreen_ = false;
    bool lost_ = false;
};

}  // namespace vqr
