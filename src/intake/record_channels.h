#pragma once

namespace vqr {

class FileLayer;
class Channels;
struct WorkFileNames;

// Opens work files 1 to 4, in order, as record channels 1 to 4 (a missing one is created empty).
void openRecordChannels(FileLayer& files, Channels& channels, const WorkFileNames& workFiles);

}  // namespace vqr
