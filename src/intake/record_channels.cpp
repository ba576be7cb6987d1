/*
 * Opens each kind's work file for reading and hands it straight to the record channel of that
 * kind.
 */
#include "intake/record_channels.h"

#include "common/standings_kind.h"
#include "intake/channels.h"
#include "intake/file_layer.h"
#include "intake/work_files.h"

namespace vqr {

void openRecordChannels(FileLayer& files, Channels& channels, const WorkFileNames& workFiles) {
    for (StandingsKind kind : allStandingsKinds) {
        // Names are found by the kind's slot, not by loop position.
        const std::string& name = workFiles.names[static_cast<std::size_t>(slotOf(kind))];
        channels.openRecords(kind, files.openWorkFile(name, WorkFileAccess::Read));
    }
}

}  // namespace vqr
