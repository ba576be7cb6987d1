#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cell_grid.h"
#include "support/vterm_screen.h"

namespace vqr::bench {

struct WalkOptions {
    std::filesystem::path program;  // the program to run: vqrinfo, or a painter
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> environment;
    std::filesystem::path directory;  // where it runs
    // How long to leave the program at its first key wait before going on.
    std::chrono::milliseconds firstWait{0};
    int rows = 50;
    int columns = 80;
};

// One whole run of a program in a pseudo-terminal, a key for every key wait.
struct ReportWalk {
    // For each key wait: the screen, and how much of `output` had come when its key was sent.
    std::vector<CellGrid> screens;
    std::vector<std::size_t> outputBeforeKey;
    std::string output;  // everything the program wrote to the terminal
    // The screen at the end, its rows with trailing blanks cut, each ended by a line end.
    std::string lastScreen;
    std::size_t bytesDuringFirstWait = 0;
    std::chrono::microseconds cpuTime{0};
    bool exitedWithZero = false;

    // The bytes written before key wait `page` (from 0), after the one before it; `page` equal
    // to the number of waits: the bytes after the last key.
    std::size_t bytesOfPage(std::size_t page) const;
};

// Runs the program and takes it through every key wait to its end. A key wait is recognised by
// the program falling silent after writing; the walk gives up (with what it has) when no output
// comes for ten seconds or after `maxKeyWaits`.
ReportWalk walkReport(const WalkOptions& options, int maxKeyWaits = 64);

// The rows of the screen as text, each ended by a line end.
std::string screenText(const test::VTermScreen& screen);

}  // namespace vqr::bench
