/*
 * Collects a program's plain-text screens and compares them with terminal snapshots. plainScreens
 * runs the program on a pseudo-terminal, waits for it to end, and cuts its output into screens and
 * rows; screenMismatch then holds one snapshot against one such list of rows.
 */
#include "plain_screens.h"

#include <sstream>

#include "support/pty_session.h"

namespace vqr::bench {

namespace {

using namespace std::chrono_literals;

// A final newline adds no empty row: "a\n\nb\n" gives "a", "" and "b", and empty text gives no
// rows.
std::vector<std::string> rowsOf(std::string_view text) {
    std::vector<std::string> rows;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        rows.emplace_back(text.substr(0, end));
        // Without a newline the rest is dropped whole; `end + 1` would wrap to 0 there and the
        // loop would not end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return rows;
}

}  // namespace

std::vector<std::vector<std::string>> plainScreens(const std::filesystem::path& program,
                                                   const std::filesystem::path& directory) {
    test::PtyOptions options;
    options.program = program;
    options.directory = directory;
    options.environment = {{"TERM", "dumb"}};
    test::PtySession session(options);
    // With its keys from a terminal, plain text mode goes through every key wait at once.
    if (session.waitExit(10s) != test::Ending::exited(0)) {
        throw std::runtime_error("the plain-text run did not end with status 0");
    }
    std::string text;
    for (const char byte : session.output()) {
        if (byte != '\r') {
            text += byte;  // the terminal's line discipline added them
        }
    }
    // Screens are separated by a form feed on a line of its own.
    std::vector<std::vector<std::string>> screens;
    std::size_t start = 0;
    for (;;) {
        const std::size_t feed = text.find("\f\n", start);
        // After the last form feed `feed` is npos, and substr cuts the oversized length down to
        // what is left. Output without any form feed is thus one screen.
        screens.push_back(rowsOf(std::string_view(text).substr(start, feed - start)));
        if (feed == std::string::npos) {
            return screens;
        }
        start = feed + 2;
    }
}

std::string screenMismatch(const ScreenSnapshot& shown, const std::vector<std::string>& plain) {
    std::ostringstream found;
    for (int row = 1; row <= shown.rows(); ++row) {
        const auto index = static_cast<std::size_t>(row - 1);
        const std::string wanted = index < plain.size() ? plain[index] : "";
        if (shown.rowText(row) != wanted) {
            found << "row " << row << " shows \"" << shown.rowText(row) << "\", plain text \""
                  << wanted << "\"";
            return found.str();
        }
        for (int column = 1; column <= shown.columns(); ++column) {
            const SnapshotCell& cell = shown.at(row, column);
            // A blank may lack a colour, as none is visible, but its background still has to be
            // black.
            if (!cell.blackBackground || (!cell.blank() && cell.color < 0)) {
                found << "row " << row << " column " << column << ": colour " << cell.color
                      << (cell.blackBackground ? " on black" : " not on black");
                return found.str();
            }
        }
    }
    return {};
}

}  // namespace vqr::bench
