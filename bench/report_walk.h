#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "screen_snapshot.h"
#include "support/vterm_screen.h"

namespace vqr::bench {

struct WalkOptions {
    std::filesystem::path program;  // the vqrinfo to run
    std::filesystem::path league;   // the folder it runs in
    // How long to leave the program at its first key wait before going on.
    std::chrono::milliseconds firstWait{0};
    int rows = 50;
    int columns = 80;
};

// One whole run of the report in a pseudo-terminal, a key for every key wait.
struct ReportWalk {
    // For each key wait: the bytes of the visible text then on the screen, and the screen.
    std::vector<std::size_t> visibleTextBytes;
    std::vector<ScreenSnapshot> screens;
    // For each key wait: how much of `output` had come when its key was sent.
    std::vector<std::size_t> outputBeforeKey;
    std::string output;  // everything the program wrote to the terminal
    // The screen at the end, its rows with trailing blanks cut, each ended by a line end.
    std::string lastScreen;
    std::size_t bytesDuringFirstWait = 0;
    std::chrono::microseconds cpuTime{0};
    bool exitedWithZero = false;
};

// Runs the program on the league and takes it through every key wait to its end. A key wait is
// recognised by the program falling silent after writing; the walk gives up (with what it has)
// when no output comes for ten seconds or after `maxKeyWaits`.
ReportWalk walkReport(const WalkOptions& options, int maxKeyWaits = 64);

// The rows of the screen as text, each ended by a line end.
std::string screenText(const test::VTermScreen& screen);

// The visible text of the screen: the UTF-8 of each row with trailing blanks cut, plus one
// line end per row.
std::size_t visibleTextBytes(const test::VTermScreen& screen);

}  // namespace vqr::bench
