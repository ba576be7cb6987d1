/*
 * Runs the whole program inside the test process and gathers what it left behind into a RunResult.
 * Both entry points build a console on test keys and a fixed clock, hand it with a recording
 * process runner to runProgram, and copy status, causes, screen, command lines and key waits after
 * that returns. The scripted run takes its keys from a queue in memory; the plain run reads them
 * from one temporary file and writes its screens to another.
 */
#include "support/run_harness.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "console/console.h"
#include "plain/plain_keys.h"
#include "plain/plain_sink.h"
#include "run/run_driver.h"
#include "support/fake_process_runner.h"
#include "support/row_text.h"
#include "support/scripted_backend.h"

namespace vqr::test {

namespace {

// Counts the key waits of a key source that does not count them itself.
class KeyWaitCounter : public KeySource {
  public:
    explicit KeyWaitCounter(KeySource& inner) : inner_(inner) {}

    Key pollKey() override { return inner_.pollKey(); }
    Key waitKey() override {
        // Counted before the call is passed on, so a wait that finds no key left counts as well.
        ++keyWaits;
        return inner_.waitKey();
    }
    bool inputExhausted() override { return inner_.inputExhausted(); }
    void discardPendingKeys() override { inner_.discardPendingKeys(); }

    int keyWaits = 0;

  private:
    // Not owned: the source must outlive the counter, which runPlain ensures by declaring
    // plainKeys first.
    KeySource& inner_;
};

// An unnamed temporary file, closed when it goes.
class ScratchFile {
  public:
    ScratchFile() : file_(std::tmpfile()) {
        if (file_ == nullptr) {
            throw std::runtime_error("cannot make a temporary file");
        }
    }
    ~ScratchFile() { std::fclose(file_); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    int fd() const { return ::fileno(file_); }

    void writeAndRewind(std::string_view bytes) {
        // A short write is a failure too. The rewind is needed because writing leaves the
        // descriptor's offset at the end, where a reader would meet the end of the file at once.
        if (::write(fd(), bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::lseek(fd(), 0, SEEK_SET) != 0) {
            throw std::runtime_error("cannot write a temporary file");
        }
    }

    std::string contents() const {
        std::string bytes;
        char chunk[4096];
        for (off_t at = 0;;) {
            // Reads from explicit offsets, so it does not matter that writing left the
            // descriptor's own offset at the end. With 5000 bytes the reads give 4096, then 904,
            // then 0, which ends the loop.
            const ssize_t got = ::pread(fd(), chunk, sizeof chunk, at);
            if (got <= 0) {
                return bytes;
            }
            bytes.append(chunk, static_cast<std::size_t>(got));
            at += got;
        }
    }

  private:
    std::FILE* file_;
};

RunEnding runProgram(Console& console, FileLayer& files, ProcessRunner& processes) {
    RunServices services{console, files, processes, false};
    RunEnding ending = startRun(services);
    // Finished before the callers copy the screen and the output, so both hold the state after the
    // console's end.
    console.finish();
    return ending;
}

}  // namespace

std::string RunResult::row(int row) const {
    return withoutTrailingBlanks(screen.rowBytes(row));
}

std::vector<std::string> RunResult::lines() const {
    std::vector<std::string> rows;
    for (int r = 1; r <= screen.rows(); ++r) {
        rows.push_back(row(r));
    }
    // Cuts blank rows from the bottom only: "a", "", "b", "" becomes three lines, so a line's
    // index plus one is still its screen row.
    while (!rows.empty() && rows.back().empty()) {
        rows.pop_back();
    }
    return rows;
}

RunResult runScripted(FileLayer& files, const RunSetup& setup) {
    TestConsole terminal(setup.startupRows);
    terminal.backend.queueKeys(setup.keys);
    FakeProcessRunner processes;
    processes.during = setup.duringCompanion;
    RunResult result;
    RunEnding ending = runProgram(terminal.console, files, processes);
    result.status = ending.status;
    result.causes = std::move(ending.causes);
    result.screen = terminal.console.screen();
    result.commandLines = processes.commandLines;
    result.keyWaits = terminal.backend.keyWaits;
    return result;
}

RunResult runPlain(FileLayer& files, std::string_view input) {
    ScratchFile keys;
    keys.writeAndRewind(input);
    ScratchFile output;
    PlainKeys plainKeys(keys.fd(), false);
    KeyWaitCounter countedKeys(plainKeys);
    PlainSink sink(output.fd());
    FixedClock clock;
    Console console(sink, countedKeys, clock, nullptr);
    FakeProcessRunner processes;
    RunResult result;
    RunEnding ending = runProgram(console, files, processes);
    result.status = ending.status;
    result.causes = std::move(ending.causes);
    result.screen = console.screen();
    result.plainOutput = output.contents();
    result.commandLines = processes.commandLines;
    result.keyWaits = countedKeys.keyWaits;
    return result;
}

}  // namespace vqr::test
