/*
 * Translates what the wait calls report into the tests' own types, and prints an ending as
 * readable text.
 */
#include "support/process_ending.h"

#include <sys/wait.h>

#include <cstring>

namespace vqr::test {

Ending endingOf(int waitStatus) {
    // The status must be that of a process that has ended; a stopped one has no exit status to
    // extract.
    return WIFSIGNALED(waitStatus) ? Ending::killedBy(WTERMSIG(waitStatus))
                                   : Ending::exited(WEXITSTATUS(waitStatus));
}

ResourceUse resourceUseOf(const rusage& usage) {
    ResourceUse use;
    // Durations carry by themselves: 600,000 microseconds each of user and system time make 1.2
    // seconds.
    use.cpuTime = std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
    use.peakMemoryKb = usage.ru_maxrss;
    return use;
}

void PrintTo(const Ending& ending, std::ostream* out) {
    switch (ending.kind) {
        case Ending::Kind::StillRunning:
            *out << "still running";
            break;
        case Ending::Kind::Exited:
            *out << "exited with " << ending.value;
            break;
        case Ending::Kind::Killed:
            *out << "killed by signal " << ending.value << " (" << ::strsignal(ending.value) << ")";
            break;
    }
}

}  // namespace vqr::test
