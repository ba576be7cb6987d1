#pragma once

#include <sys/resource.h>

#include <chrono>
#include <ostream>

namespace vqr::test {

// How a program the tests started ended.
struct Ending {
    enum class Kind { StillRunning, Exited, Killed };
    Kind kind = Kind::StillRunning;
    int value = 0;  // the exit status, or the signal that ended it

    static Ending exited(int status) { return {Kind::Exited, status}; }
    static Ending killedBy(int signal) { return {Kind::Killed, signal}; }
    bool operator==(const Ending&) const = default;
};

// The ending that a status from waitpid(2) reports.
Ending endingOf(int waitStatus);
void PrintTo(const Ending& ending, std::ostream* out);

// What a program that has ended used, as wait4(2) reports it.
struct ResourceUse {
    std::chrono::microseconds cpuTime{0};  // user and system time
    long peakMemoryKb = 0;                 // the largest resident set it had
};
ResourceUse resourceUseOf(const rusage& usage);

}  // namespace vqr::test
