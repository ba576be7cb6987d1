#include "stats/lookup_index.h"

#include <algorithm>
#include <cstring>

namespace vqr {

namespace {

std::string_view nameOf(const std::array<char, StandingsLine::nameLength>& name) {
    return {name.data(), name.size()};
}

}  // namespace

std::int32_t LookupIndex::firstRecordNamed(RecordSource& records, StandingsKind kind,
                                           std::string_view key, std::int32_t lookupBound) {
    if (key.size() != StandingsLine::nameLength || lookupBound < 1) {
        return 0;
    }
    const ListIndex& list = built(records, kind, lookupBound);
    const auto found = std::lower_bound(
        list.entries.begin(), list.entries.end(), key,
        [](const Entry& entry, std::string_view name) { return nameOf(entry.name) < name; });
    return found != list.entries.end() && nameOf(found->name) == key ? found->record : 0;
}

LookupIndex::ListIndex& LookupIndex::built(RecordSource& records, StandingsKind kind,
                                           std::int32_t lookupBound) {
    ListIndex& list = lists_[static_cast<std::size_t>(slotOf(kind))];
    if (list.bound == lookupBound) {
        return list;
    }
    list.entries.clear();
    list.entries.reserve(static_cast<std::size_t>(lookupBound));
    StandingsLine line;
    for (std::int32_t record = 1; record <= lookupBound; ++record) {
        records.readRecord(kind, record, line);
        Entry entry{{}, record};
        std::memcpy(entry.name.data(), line.bytes.data() + StandingsLine::nameOffset,
                    entry.name.size());
        list.entries.push_back(entry);
    }
    // Records are added in ascending order, so a stable sort keeps the lowest one first.
    std::stable_sort(list.entries.begin(), list.entries.end(), [](const Entry& a, const Entry& b) {
        return nameOf(a.name) < nameOf(b.name);
    });
    list.bound = lookupBound;
    return list;
}

}  // namespace vqr
