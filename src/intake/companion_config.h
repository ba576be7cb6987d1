#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/standings_kind.h"

namespace vqr {

class FileLayer;
class Channels;

// The 36 lines of the companion's configuration file, exactly as read; the lines that hold the
// standings paths; and those paths once the file has been read whole.
struct CompanionConfig {
    static constexpr int lineCount = 36;

    std::array<std::string, lineCount> lines;
    std::array<std::string, 4> paths;  // by StandingsKind, set after all 36 lines are read

    // Line n (1..36) as read so far; empty when it has not been read.
    std::string_view configLine(int n) const {
        return n >= 1 && n <= lineCount ? std::string_view(lines[static_cast<std::size_t>(n - 1)])
                                        : std::string_view();
    }
    const std::string& standingsPath(StandingsKind kind) const {
        return paths[static_cast<std::size_t>(slotOf(kind))];
    }
};

// The configuration line that holds each list's standings path: 4, 7, 1 and 13.
constexpr int configLineOf(StandingsKind kind) {
    switch (kind) {
        case StandingsKind::NetWorth:
            return 4;
        case StandingsKind::Regions:
            return 7;
        case StandingsKind::Score:
            return 1;
        case StandingsKind::NetWorthPerRealm:
            return 13;
    }
    return 0;
}

// The companion's configuration file, in the current directory.
inline constexpr const char* companionConfigName = "VANTALLY.DAT";

// Reads "VANTALLY.DAT" from the current directory on channel 1, 36 lines, then sets the four
// paths. Lines read before a failure keep their text.
void readCompanionConfig(FileLayer& files, Channels& channels, CompanionConfig& config);

}  // namespace vqr
