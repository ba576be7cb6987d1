#pragma once

#include <string>

#include "bulletin/output_file.h"
#include "intake/file_layer.h"

namespace vqr {

// Why the report may not go to `output`: it is the league's configuration, a standings file
// the configuration names, or one of the run's work files (made or still to be made). Files are
// compared as files, whatever names lead to them. Empty when it may.
std::string leagueFileIn(const OutputFile& output, FileLayer& files);

}  // namespace vqr
