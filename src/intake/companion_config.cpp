#include "intake/companion_config.h"

#include "intake/channels.h"
#include "intake/file_layer.h"
#include "intake/text_line_reader.h"

namespace vqr {

namespace {

constexpr int configChannel = 1;

}  // namespace

void readCompanionConfig(FileLayer& files, Channels& channels, CompanionConfig& config) {
    channels.openText(configChannel, files.openForReading(companionConfigName));
    // No end-of-data test: a short file fails at its first missing line, and the lines before it
    // keep their text for the diagnostic.
    for (std::string& line : config.lines) {
        line = readTextLine(channels, configChannel);
    }
    channels.close(configChannel);
    for (StandingsKind kind : allStandingsKinds) {
        config.paths[static_cast<std::size_t>(slotOf(kind))] =
            config.configLine(configLineOf(kind));
    }
}

}  // namespace vqr
