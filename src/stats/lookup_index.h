#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/standings_kind.h"
#include "intake/record_source.h"
#include "intake/standings_line.h"

namespace vqr {

// Where each name first stands in a list, among its records 1 .. lookupBound. Each list is read
// once, the first time it is searched, instead of once per planet; one index serves one run.
class LookupIndex {
  public:
    // The lowest record number in 1 .. lookupBound of the list whose 31-byte name is `key`;
    // 0 when no record there has it. Reads the list's records into a buffer of its own.
    std::int32_t firstRecordNamed(RecordSource& records, StandingsKind kind, std::string_view key,
                                  std::int32_t lookupBound);

  private:
    using Name = std::array<char, StandingsLine::nameLength>;
    // An open-addressing table of record numbers (0: free slot), hashed by name.
    struct ListIndex {
        std::int32_t bound = 0;           // the lookup bound it was built for; 0: not built
        std::vector<Name> names;          // by record number - 1
        std::vector<std::int32_t> slots;  // a power of two, at least twice the records
        int shift = 63;                   // 64 - log2(slots): a hash's top bits are its slot
    };

    ListIndex& built(RecordSource& records, StandingsKind kind, std::int32_t lookupBound);
    // The slot that holds `key`'s record, or the free slot where it would go.
    static std::int32_t& slotFor(ListIndex& list, std::string_view key);

    std::array<ListIndex, 4> lists_;
};

}  // namespace vqr
