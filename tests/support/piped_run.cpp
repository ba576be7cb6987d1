#include "support/piped_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <stdexcept>

namespace vqr::test {

PipedRun::PipedRun(const TempDir& folder) {
    const char* binary = std::getenv("VQRINFO_BINARY");
    if (binary == nullptr) {
        throw std::runtime_error("VQRINFO_BINARY names no program to run");
    }
    const std::string command = "cd '" + folder.path().string() + "' && TERM=xterm timeout 20 '" +
                                binary + "' </dev/null | cat";
    pipe_ = ::popen(command.c_str(), "r");
    if (pipe_ == nullptr) {
        throw std::runtime_error("no shell to run the program through a pipe");
    }
}

PipedRun::~PipedRun() {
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
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe_)) > 0;) {
        result.output.append(chunk, got);
    }
    const int status = ::pclose(pipe_);
    pipe_ = nullptr;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

PipedRun::Result runThroughPipe(const TempDir& folder) {
    return PipedRun(folder).finish();
}

std::string plainText(const ExpectedScreen& screen) {
    std::string text;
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
