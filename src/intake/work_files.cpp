#include "intake/work_files.h"

#include "common/failure.h"
#include "common/standings_kind.h"
#include "intake/channels.h"
#include "intake/companion_config.h"
#include "intake/file_layer.h"
#include "intake/needed_lines.h"
#include "intake/text_line_reader.h"

namespace vqr {

namespace {

constexpr int standingsChannel = 1;
constexpr int workChannel = 2;
constexpr int headerLines = 6;
constexpr int maxPlanetLines = 255;

// Where the name of the standings file of `kind` came from, as a cause says it.
std::string originOf(StandingsKind kind) {
    return "line " + std::to_string(configLineOf(kind)) + " of " + companionConfigName;
}

// Runs `step`, which opens or reads the standings file of `kind`; its failure says which
// configuration line named that file.
template <typename Step>
auto withStandingsOrigin(StandingsKind kind, Step&& step) {
    try {
        return step();
    } catch (Failure& failure) {
        failure.setOrigin(originOf(kind));
        throw;
    }
}

}  // namespace

void extractStandings(FileLayer& files, Channels& channels, const CompanionConfig& config,
                      WorkFileNames& workFiles) {
    for (StandingsKind kind : allStandingsKinds) {
        const auto slot = static_cast<std::size_t>(slotOf(kind));
        const std::string& path = config.standingsPath(kind);
        workFiles.names[slot] = workFileNameList[slot];
        withStandingsOrigin(
            kind, [&] { channels.openText(standingsChannel, files.openForReading(path)); });
        std::unique_ptr<OpenFile> workFile =
            files.openWorkFile(workFiles.names[slot], WorkFileAccess::Write);
        // Emptying waits until the work file is known not to be the standings file just opened.
        try {
            channels.openOutput(workChannel, std::move(workFile));
        } catch (Failure& failure) {
            if (failure.number() == err::FileAlreadyOpen) {
                failure.setCause({path,
                                  {},
                                  " is the work file " + workFiles.names[slot] +
                                      ", which VQR Info writes this list into"});
                failure.setOrigin(originOf(kind));
            }
            throw;
        }
        withStandingsOrigin(kind, [&] {
            NeededLines header(channels, standingsChannel, path,
                               "a standings file begins with six header lines");
            for (int i = 0; i < headerLines; ++i) {
                header.next();
            }
        });
        // A failure to read names the standings file's origin; one to write is the work file's.
        std::string line;
        const auto nextPlanetLine = [&] {
            return withStandingsOrigin(
                kind, [&] { return readNextTextLine(channels, standingsChannel, line); });
        };
        for (int i = 0; i < maxPlanetLines && nextPlanetLine(); ++i) {
            line += "\r\n";
            channels.write(workChannel, line);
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
