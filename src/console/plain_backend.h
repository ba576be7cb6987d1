#pragma once

#include <string>

#include "console/console_backend.h"

namespace vqr {

// The console where standard output is no terminal: no escape sequences, and each screen written
// once as plain UTF-8 text when it is about to be lost or when the program ends. Keys come from
// standard input one byte a key; when that is a terminal or has ended, no key ever comes.
class PlainBackend : public ConsoleBackend {
  public:
    static constexpr int plainStartupRows = 25;

    PlainBackend(int inputFd, int outputFd, bool inputIsTerminal);

    int startupRows() override { return plainStartupRows; }
    bool canShowReportMode() override { return true; }
    void aboutToBlank(const ScreenModel& screen) override;
    void cleared(const ScreenModel&) override {}
    void modeChanged(const ScreenModel&, bool) override {}
    void cellsWritten(const ScreenModel&, int, int, int) override { dirty_ = true; }
    void scrolled(const ScreenModel&) override { dirty_ = true; }
    Key pollKey(const ScreenModel& screen) override;
    Key waitKey(const ScreenModel& screen) override;
    bool inputExhausted() override { return exhausted_; }
    void beforeChildProcess(const ScreenModel& screen) override;
    void afterChildProcess(ScreenModel&) override {}
    void finish(const ScreenModel& screen) override;

  private:
    void writeScreen(const ScreenModel& screen);
    Key readByte();

    int inputFd_;
    int outputFd_;
    bool exhausted_;
    bool dirty_ = false;
    bool wroteScreen_ = false;
};

// A screen as plain text: its rows in UTF-8 with trailing blanks cut, trailing empty rows dropped.
std::string plainScreenText(const ScreenModel& screen);

}  // namespace vqr
