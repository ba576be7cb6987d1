#pragma once

#include <cstdint>

#include "common/standings_kind.h"
#include "intake/standings_line.h"

namespace vqr {

// The four work files read as files of 48-byte records; record channel k is the work file of
// kind k. The statistics read the planets only through this.
class RecordSource {
  public:
    virtual ~RecordSource() = default;

    // Reads record n (1 or more) into `buffer`, zero-filling whatever lies past the end of the
    // file. err::BadRecordNumber for n below 1, err::BadFileNameOrNumber for a channel that is not
    // open.
    virtual void readRecord(StandingsKind channel, std::int32_t n, StandingsLine& buffer) = 0;
    // True when the channel's last read was not complete. err::BadFileNameOrNumber when it is not
    // open.
    virtual bool recordAtEnd(StandingsKind channel) const = 0;
};

}  // namespace vqr
