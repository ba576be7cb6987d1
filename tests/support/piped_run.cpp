/*
 * Runs the program in a shell pipeline and gathers its output from the pipe, its error text and
 * exit status from two scratch files. The constructor only starts the pipeline; finish drains and
 * closes it, then reads the files. plainText and plainPages turn expected screens into the same
 * plain-text form.
 */
#include "support/piped_run.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace vqr::test {

PipedRun::PipedRun(const TempDir& folder) {
    const char* binary = std::getenv("VQRINFO_BINARY");
    if (binary == nullptr) {
        throw std::runtime_error("VQRINFO_BINARY names no program to run");
    }
    const std::string scratch = scratch_.path().string();
    // The status of a pipe is that of its last program, so the program's own is kept apart.
    const std::string command =
        "cd '" + folder.path().string() + "' && { TERM=xterm LC_ALL=C.UTF-8 timeout 20 '" + binary +
        "' </dev/null 2>'" + scratch + "/errors'; echo $? >'" + scratch + "/status'; } | cat";
    pipe_ = ::popen(command.c_str(), "r");
    if (pipe_ == nullptr) {
        throw std::runtime_error("no shell to run the program through a pipe");
    }
}

PipedRun::~PipedRun() {
    // finish clears pipe_, so a run that was already collected is not closed twice.
    if (pipe_ != nullptr) {
        finish();
    }
}

PipedRun::Result PipedRun::finish() {
    Result result;
    if (pipe_ == nullptr) {
        return result;
    }
    char chunk[4096];
    // All output is read before pclose, which closes the stream and would cut it short.
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe_)) > 0;) {
        result.output.append(chunk, got);
    }
    ::pclose(pipe_);
    pipe_ = nullptr;
    // The files are read after pclose has waited for the shell, which writes the status last.
    result.errors = scratch_.read("errors");
    const int status = std::stoi(scratch_.read("status"));
    // timeout(1) ends with 124 when it had to stop the program; a shell says 128 + n for signal n.
    result.status = status == 124 || status > 128 ? -1 : status;
    return result;
}

PipedRun::Result runThroughPipe(const TempDir& folder) {
    return PipedRun(folder).finish();
}

std::string plainText(const ExpectedScreen& screen) {
    std::string text;
    // The length of the text up to the last row with content: the rows "a", "", "b", "" give
    // "a\n\nb\n".
    std::size_t keep = 0;
    for (const std::string& row : screen.rows) {
        text += row + "\n";
        if (!row.empty()) {
            keep = text.size();
        }
    }
    return text.substr(0, keep);
}

std::string plainPages(const std::vector<ExpectedScreen>& screens) {
    std::string text;
    for (const ExpectedScreen& screen : screens) {
        text += (text.empty() ? "" : "\f\n") + plainText(screen);
    }
    return text;
}

}  // namespace vqr::test
