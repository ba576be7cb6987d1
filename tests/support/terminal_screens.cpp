/*
 * Steps a program through its key waits in a pseudo-terminal, taking a snapshot at each, until it
 * ends or twenty have been taken.
 */
#include "support/terminal_screens.h"

#include "support/pty_session.h"
#include "support/vterm_snapshot.h"

namespace vqr::test {

std::vector<ScreenSnapshot> terminalScreens(const std::filesystem::path& folder) {
    PtyOptions options;
    options.directory = folder;
    PtySession session(options);
    std::vector<ScreenSnapshot> screens;
    for (int wait = 0; wait < 20; ++wait) {
        std::size_t seen = 0;
        // Quiet means that one 300 ms pump added no output; until then the screen may be half
        // drawn.
        do {
            seen = session.output().size();
            session.pump(300ms);
        } while (session.output().size() != seen);
        if (session.waitExit(0ms).kind != Ending::Kind::StillRunning) {
            break;
        }
        screens.push_back(snapshotOf(session.screen()));
        session.send("x");
    }
    return screens;
}

}  // namespace vqr::test
