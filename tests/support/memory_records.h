#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/standings_kind.h"
#include "intake/record_source.h"
#include "intake/standings_line.h"

namespace vqr::test {

// The four work files held in memory, read by 48-byte records as the real ones are: what lies
// past the end reads as zero bytes and makes the read incomplete. Counts the reads.
class MemoryRecords : public RecordSource {
  public:
    // Each list from its planet lines (46 characters, see planetLine); every line gets CR LF.
    static MemoryRecords fromLines(const std::vector<std::string>& netWorth,
                                   const std::vector<std::string>& regions,
                                   const std::vector<std::string>& score,
                                   const std::vector<std::string>& perRealm);
    // Each list from its exact bytes, for files whose size is not a multiple of 48.
    explicit MemoryRecords(std::array<std::string, 4> bytesByKind);

    void readRecord(StandingsKind channel, std::int32_t n, StandingsLine& buffer) override;
    bool recordAtEnd(StandingsKind channel) const override;

    int reads = 0;

  private:
    std::array<std::string, 4> bytes_;
    std::array<bool, 4> lastReadComplete_{true, true, true, true};
};

}  // namespace vqr::test
