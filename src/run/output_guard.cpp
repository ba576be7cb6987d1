#include "run/output_guard.h"

#include "common/failure.h"
#include "intake/channels.h"
#include "intake/companion_config.h"
#include "intake/work_files.h"

namespace vqr {

namespace {

// Whether `path`, opened as the run opens a standings file, is the output's target; a file the
// run cannot open is none of the league's.
bool leadsTo(const OutputFile& output, FileLayer& files, const std::string& path) {
    try {
        return output.isFile(files.openForReading(path)->identity());
    } catch (const Failure&) {
        return false;
    }
}

}  // namespace

std::string leagueFileIn(const OutputFile& output, FileLayer& files) {
    if (leadsTo(output, files, companionConfigName)) {
        return "it is the league's configuration";
    }
    CompanionConfig config;
    try {
        Channels channels;
        readCompanionConfig(files, channels, config);
    } catch (const Failure&) {
        // The run itself will say what is wrong with the configuration.
    }
    for (const StandingsKind kind : allStandingsKinds) {
        const std::string& path = config.standingsPath(kind);
        if (!path.empty() && leadsTo(output, files, path)) {
            return "it is the standings file that line " + std::to_string(configLineOf(kind)) +
                   " of " + companionConfigName + " names";
        }
    }
    for (const std::string& name : workFileNameList) {
        if (output.isNamed(name)) {
            return "it is one of the league's work files";
        }
    }
    return {};
}

}  // namespace vqr
