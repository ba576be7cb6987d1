/*
 * Runs the program with its output and error text going into pipes and gathers both until they
 * close or the time runs out. The constructor makes a pipe for each stream the options leave
 * undirected, then starts the program; finish() drains the pipes before it waits for the ending.
 * The destructor calls finish() as well, so an abandoned run is still ended. Two further functions
 * flatten screen snapshots to plain text.
 */
#include "support/piped_run.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace vqr::test {

namespace {

// A pipe whose ends no other program the tests start inherits.
std::array<int, 2> makePipe() {
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipes for the program");
    }
    return ends;
}

}  // namespace

PipedRun::PipedRun(const ProgramOptions& options) : timeout_(scaledTimeout(options.timeout)) {
    ProgramOptions started = options;
    int errorEnd = -1;
    if (options.output < 0) {
        const std::array<int, 2> ends = makePipe();
        output_ = ends[0];
        started.output = ends[1];
    }
    if (options.errorFile.empty()) {
        const std::array<int, 2> ends = makePipe();
        errors_ = ends[0];
        errorEnd = ends[1];
    }
    run_ = std::make_unique<SpawnedRun>(started, errorEnd);
    // Our copies of the write ends must go once the program has its own, or the reads below would
    // never see the end of the stream. A descriptor the caller supplied stays open.
    if (output_ >= 0) {
        ::close(started.output);
    }
    if (errorEnd >= 0) {
        ::close(errorEnd);
    }
}

PipedRun::PipedRun(const TempDir& folder)
    : PipedRun(ProgramOptions{.directory = folder.path(), .environment = {{"TERM", "xterm"}}}) {}

PipedRun::~PipedRun() {
    finish();
}

PipedRun::Result PipedRun::finish() {
    Result result;
    // Only the first call collects anything; a later one, such as the destructor's, gets an empty
    // result.
    if (finished_) {
        return result;
    }
    finished_ = true;
    std::array<pollfd, 2> fds = {{{output_, POLLIN, 0}, {errors_, POLLIN, 0}}};
    std::array<std::string*, 2> into = {&result.output, &result.errors};
    const auto deadline = std::chrono::steady_clock::now() + timeout_;
    int open = (output_ >= 0 ? 1 : 0) + (errors_ >= 0 ? 1 : 0);
    // Both pipes are drained together, since a program blocked on a full pipe would never exit.
    while (open > 0 && std::chrono::steady_clock::now() < deadline) {
        if (::poll(fds.data(), fds.size(), 100) <= 0) {
            continue;
        }
        for (std::size_t n = 0; n < fds.size(); ++n) {
            if (fds[n].fd < 0 || fds[n].revents == 0) {
                continue;
            }
            std::array<char, 8192> chunk{};
            const ssize_t got = ::read(fds[n].fd, chunk.data(), chunk.size());
            if (got > 0) {
                into[n]->append(chunk.data(), static_cast<std::size_t>(got));
            } else {
                ::close(fds[n].fd);
                // poll() skips negative descriptors, so a closed stream, or one never piped, needs
                // no special case.
                fds[n].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& fd : fds) {
        if (fd.fd >= 0) {
            ::close(fd.fd);
        }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Draining may have used up the time, so a negative remainder becomes a wait of zero.
    result.ending = run_->wait(std::max(left, std::chrono::milliseconds(0)));
    if (result.ending.kind == Ending::Kind::StillRunning) {
        result.ending = run_->kill();
    }
    result.used = run_->used();
    result.status = result.ending.kind == Ending::Kind::Exited ? result.ending.value : -1;
    return result;
}

PipedRun::Result runThroughPipe(const TempDir& folder) {
    return PipedRun(folder).finish();
}

// Drops the empty rows at the bottom but keeps those between: rows "A", "", "B", "" give
// "A\n\nB\n", with keep ending at 5.
std::string plainText(const ScreenSnapshot& screen) {
    std::string text;
    std::size_t keep = 0;
    for (const ScreenSnapshot::Row& row : screen.rows) {
        text += row.text + "\n";
        if (!row.text.empty()) {
            keep = text.size();
        }
    }
    return text.substr(0, keep);
}

std::string plainPages(const std::vector<ScreenSnapshot>& screens) {
    std::string text;
    for (const ScreenSnapshot& screen : screens) {
        text += (text.empty() ? "" : "\f\n") + plainText(screen);
    }
    return text;
}

}  // namespace vqr::test
