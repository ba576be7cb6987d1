#include "report_walk.h"

#include "support/pty_session.h"

namespace vqr::bench {

namespace {

using namespace std::chrono_literals;

// The program writes each screen in one go when it waits for a key; this long without a byte
// after output has come means it is waiting.
constexpr auto silence = 150ms;
constexpr auto firstOutputTimeout = 10s;
// Time for the program to end after the key of its last wait, before its silence counts as
// another wait.
constexpr auto endTimeout = 200ms;

// Waits for output beyond `seen` bytes, then for the silence after it. False when none came.
bool waitUntilSilentAfterOutput(test::PtySession& session, std::size_t seen) {
    if (!session.waitFor([&](const test::VTermScreen&) { return session.output().size() > seen; },
                         firstOutputTimeout)) {
        return false;
    }
    std::size_t before = 0;
    do {
        before = session.output().size();
        session.pump(silence);
    } while (session.output().size() != before);
    return true;
}

}  // namespace

std::size_t ReportWalk::bytesOfPage(std::size_t page) const {
    const std::size_t start = page == 0 ? 0 : outputBeforeKey[page - 1];
    const std::size_t end = page == outputBeforeKey.size() ? output.size() : outputBeforeKey[page];
    return end - start;
}

std::string screenText(const test::VTermScreen& screen) {
    std::string text;
    for (int row = 1; row <= screen.rows(); ++row) {
        text += screen.rowText(row);
        text += '\n';
    }
    return text;
}

ReportWalk walkReport(const WalkOptions& options, int maxKeyWaits) {
    test::PtyOptions pty;
    pty.program = options.program;
    pty.arguments = options.arguments;
    pty.environment = options.environment;
    pty.directory = options.directory;
    pty.rows = options.rows;
    pty.columns = options.columns;
    test::PtySession session(pty);

    ReportWalk walk;
    test::Ending ending;
    std::size_t seen = 0;
    while (static_cast<int>(walk.screens.size()) < maxKeyWaits &&
           waitUntilSilentAfterOutput(session, seen)) {
        ending = session.waitExit(endTimeout);
        if (ending.kind != test::Ending::Kind::StillRunning) {
            break;
        }
        walk.screens.push_back(cellGridOf(session.screen()));
        if (walk.screens.size() == 1 && options.firstWait > 0ms) {
            const std::size_t beforeWait = session.output().size();
            session.pump(options.firstWait);
            walk.bytesDuringFirstWait = session.output().size() - beforeWait;
        }
        seen = session.output().size();
        walk.outputBeforeKey.push_back(seen);
        session.send("x");
    }
    if (ending.kind == test::Ending::Kind::StillRunning) {
        ending = session.waitExit(5s);
    }
    walk.exitedWithZero = ending == test::Ending::exited(0);
    walk.output = session.output();
    walk.lastScreen = screenText(session.screen());
    walk.cpuTime = session.cpuTime();
    return walk;
}

}  // namespace vqr::bench
