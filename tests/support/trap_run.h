#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/league_files.h"
#include "support/pty_session.h"
#include "support/screen_snapshot.h"
#include "support/temp_dir.h"
#include "support/vterm_snapshot.h"

namespace vqr::test {

using namespace std::chrono_literals;

// Long enough for a run under the sanitizers; a passing wait ends as soon as the screen is there.
inline constexpr auto screenWait = 5s;

// A screen row's colour: every character shown on `row` is in `color`.
struct RowColor {
    int row;
    int color;
};

// The screen as it stood when the program had written `output` up to, not including, the last
// `sequence` in it (the whole output when it holds none).
inline std::string outputBeforeLast(const std::string& output, std::string_view sequence) {
    return output.substr(0, std::min(output.rfind(sequence), output.size()));
}

// Waits until `session` shows `expected`, or showed it last before it gave the shell's screen
// back; on a timeout the test fails with the difference.
inline bool waitForSnapshot(PtySession& session, const ScreenSnapshot& expected) {
    const bool shown = session.waitFor(
        [&](const VTermScreen& screen) {
            return snapshotDifference(snapshotOf(screen), expected).empty() ||
                   snapshotDifference(snapshotOf(session.runScreen()), expected).empty();
        },
        screenWait);
    EXPECT_TRUE(shown) << snapshotDifference(snapshotOf(session.runScreen()), expected);
    return shown;
}

// The names of the files in `folder`.
inline std::set<std::string> filesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Keeps COMSPEC out of the programs a test starts (they copy this process's environment), and
// puts it back afterwards.
class ComspecUnset {
  public:
    ComspecUnset() {
        if (const char* value = std::getenv("COMSPEC")) {
            saved_ = value;
            ::unsetenv("COMSPEC");
        }
    }
    ~ComspecUnset() {
        if (saved_) {
            ::setenv("COMSPEC", saved_->c_str(), 1);
        }
    }
    ComspecUnset(const ComspecUnset&) = delete;
    ComspecUnset& operator=(const ComspecUnset&) = delete;

  private:
    std::optional<std::string> saved_;
};

// The folders of one run: the league folder the program starts in, and a bin folder first on
// PATH where the stand-ins for the companion and the command interpreter live, and where the
// program's standard error goes.
struct TrapFolders {
    TempDir league;
    TempDir bin;

    // What the program wrote on standard error.
    std::string errors() const { return bin.read(errorFileName); }
    // `line` with "{league}" replaced by the league folder's full path.
    std::string inLeague(std::string line) const {
        return league.withPathFor(std::move(line), "{league}");
    }

    // A shell script named `name` in the bin folder. It records its arguments, as "count:words",
    // in "<name>.args" there, then runs `body`.
    void installStandIn(const std::string& name, const std::string& body) const {
        const std::filesystem::path script =
            bin.write(name, "#!/bin/sh\necho \"$#:$*\" > \"$0.args\"\n" + body);
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    std::string recordedArguments(const std::string& name) const {
        return bin.read(name + ".args");
    }
    std::string path() const {
        const char* system = std::getenv("PATH");
        return bin.path().string() + ":" + (system != nullptr ? system : "/usr/bin:/bin");
    }
    PtyOptions options(int rows, int columns,
                       std::vector<std::pair<std::string, std::string>> environment = {}) const {
        PtyOptions o;
        o.rows = rows;
        o.columns = columns;
        o.directory = league.path();
        o.environment = std::move(environment);
        o.environment.emplace_back("PATH", path());
        o.errorFile = bin.path() / errorFileName;
        return o;
    }

    static constexpr const char* errorFileName = "stderr.txt";
};

}  // namespace vqr::test
