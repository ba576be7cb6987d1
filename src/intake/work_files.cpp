#include "intake/work_files.h"

#include "common/standings_kind.h"
#include "intake/channels.h"
#include "intake/companion_config.h"
#include "intake/file_layer.h"
#include "intake/text_line_reader.h"

namespace vqr {

namespace {

constexpr int standingsChannel = 1;
constexpr int workChannel = 2;
constexpr int headerLines = 6;
constexpr int maxPlanetLines = 255;

}  // namespace

void extractStandings(FileLayer& files, Channels& channels, const CompanionConfig& config,
                      WorkFileNames& workFiles) {
    for (StandingsKind kind : allStandingsKinds) {
        const auto slot = static_cast<std::size_t>(slotOf(kind));
        workFiles.names[slot] = workFileNameList[slot];
        channels.openText(standingsChannel, files.openForReading(config.standingsPath(kind)));
        // Emptying waits until the work file is known not to be the standings file just opened.
        channels.openOutput(workChannel,
                            files.openWorkFile(workFiles.names[slot], WorkFileAccess::Write));
        for (int i = 0; i < headerLines; ++i) {
            readTextLine(channels, standingsChannel);
        }
        for (int i = 0; i < maxPlanetLines && !textAtEnd(channels, standingsChannel); ++i) {
            channels.write(workChannel, readTextLine(channels, standingsChannel));
            channels.write(workChannel, "\r\n");
        }
        // Written out while both files are still open, so a full disk leaves both open.
        channels.flush(workChannel);
        channels.close(standingsChannel);
        channels.close(workChannel);
    }
}

void removeWorkFiles(FileLayer& files, Channels& channels, const WorkFileNames& workFiles) {
    for (StandingsKind kind : allStandingsKinds) {
        channels.close(static_cast<int>(kind));
        files.deleteFile(workFiles.names[static_cast<std::size_t>(slotOf(kind))]);
    }
}

}  // namespace vqr
