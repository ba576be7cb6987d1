#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"
#include "intake/file_layer.h"
#include "screen/screen_model.h"

namespace vqr::test {

// What a whole run left behind.
struct RunResult {
    int status = -1;
    // The lines for standard error: why the run ended after a failure.
    std::vector<std::string> causes;
    ScreenModel screen{1};
    // The screens a plain console wrote, as the user would read them; empty for a scripted one.
    std::string plainOutput;
    // The command lines the run would have run through the command interpreter.
    std::vector<std::string> commandLines;
    // How often the program waited for a key (questions and page waits included).
    int keyWaits = 0;

    // Row `row` of the final screen as text, trailing blanks cut.
    std::string row(int row) const;
    // The final screen's rows as text down to the last one that is not blank.
    std::vector<std::string> lines() const;
    int color(int row, int column) const { return screen.at(row, column).color; }
};

// How the program is started: its keys, its console's start-up rows.
struct RunSetup {
    std::vector<Key> keys;
    // 50 by default, so that the end of the run blanks no screen and the last one can be read.
    int startupRows = 50;
    // Runs while the error trap runs a command line (the companion); it may throw.
    std::function<void()> duringCompanion = {};
};

// Runs the whole program in-process, in the current directory, on `files`, with a console on
// scripted keys (none left means no more keys: questions are answered N) and a process runner
// that only records.
RunResult runScripted(FileLayer& files, const RunSetup& setup = {});

// The same on the plain-text console, which writes each screen to a file that the result holds;
// its keys are the bytes of `input`.
RunResult runPlain(FileLayer& files, std::string_view input = {});

}  // namespace vqr::test
