/*
 * Steps the program through its key waits and turns each settled terminal picture into row texts
 * with one colour per row, stopping after twenty screens at the latest.
 */
#include "support/terminal_screens.h"

#include "support/pty_session.h"

namespace vqr::test {

namespace {

ExpectedScreen expectedOf(const VTermScreen& terminal) {
    ExpectedScreen screen;
    for (int row = 1; row <= terminal.rows(); ++row) {
        screen.rows.push_back(terminal.rowText(row));
        // 0 means no character seen yet, and -1 sticks: cells of 7, 7, 12 give 7, 7, -1.
        int color = 0;
        for (int column = 1; column <= terminal.columns(); ++column) {
            if (terminal.cellText(row, column, 1) == " ") {
                continue;
            }
            const int shown =
                terminal.cellBackgroundIsBlack(row, column) ? terminal.cellColor(row, column) : -1;
            color = color == 0 || color == shown ? shown : -1;
        }
        screen.colors.push_back(color);
    }
    return screen;
}

}  // namespace

std::vector<ExpectedScreen> terminalScreens(const std::filesystem::path& folder) {
    PtyOptions options;
    options.directory = folder;
    PtySession session(options);
    std::vector<ExpectedScreen> screens;
    for (int wait = 0; wait < 20; ++wait) {
        std::size_t seen = 0;
        // A pump that adds no bytes counts as quiet.
        do {
            seen = session.output().size();
            session.pump(300ms);
        } while (session.output().size() != seen);
        // Tested before the picture is taken, so what the program shows as it ends is not added as
        // a screen.
        if (session.waitExit(0ms).kind != Ending::Kind::StillRunning) {
            break;
        }
        screens.push_back(expectedOf(session.screen()));
        session.send("x");
    }
    return screens;
}

}  // namespace vqr::test
