#include "stats/lookup_index.h"

#include <array>
#include <cstring>

namespace vqr {

namespace {

constexpr std::size_t nameLength = StandingsLine::nameLength;

std::string_view viewOf(const std::array<char, nameLength>& name) {
    return {name.data(), name.size()};
}

// Every name is nameLength bytes: compared and copied by that constant length, they need no
// call to the library.
bool sameName(std::string_view a, std::string_view b) {
    return std::memcmp(a.data(), b.data(), nameLength) == 0;
}

// Mixes the name's bytes as four words at once, then spreads every bit over the high bits, which
// give the slot. The low bits of the words' products depend only on their first bytes, which
// names of one league share ("Planet ..."): slots taken from them made chains of six probes.
std::uint64_t hashOf(std::string_view name) {
    std::array<std::uint64_t, 4> words{};
    std::memcpy(words.data(), name.data(), nameLength);
    std::uint64_t mixed = words[0] * 0x9E3779B97F4A7C15u + words[1] * 0xC2B2AE3D27D4EB4Fu +
                          words[2] * 0x165667B19E3779F9u + words[3] * 0xD6E8FEB86659FD93u;
    mixed ^= mixed >> 32;
    return mixed * 0x9E3779B97F4A7C15u;
}

}  // namespace

std::int32_t LookupIndex::firstRecordNamed(RecordSource& records, StandingsKind kind,
                                           std::string_view key, std::int32_t lookupBound) {
    // A bound of 0 must stop here: it would match a list not yet built, whose empty slots give
    // slotFor no valid mask.
    if (key.size() != StandingsLine::nameLength || lookupBound < 1) {
        return 0;
    }
    // A name not found ends on a free slot, whose 0 is the answer.
    return slotFor(built(records, kind, lookupBound), key);
}

std::int32_t& LookupIndex::slotFor(ListIndex& list, std::string_view key) {
    const std::size_t mask = list.slots.size() - 1;
    for (auto slot = static_cast<std::size_t>(hashOf(key) >> list.shift);;
         slot = (slot + 1) & mask) {
        std::int32_t& record = list.slots[slot];
        if (record == 0 ||
            sameName(viewOf(list.names[static_cast<std::size_t>(record - 1)]), key)) {
            return record;
        }
    }
}

LookupIndex::ListIndex& LookupIndex::built(RecordSource& records, StandingsKind kind,
                                           std::int32_t lookupBound) {
    ListIndex& list = lists_[static_cast<std::size_t>(slotOf(kind))];
    if (list.bound == lookupBound) {
        return list;
    }
    const auto count = static_cast<std::size_t>(lookupBound);
    std::size_t slots = 2;
    list.shift = 63;
    while (slots < 2 * count) {
        slots *= 2;
        --list.shift;
    }
    list.slots.assign(slots, 0);
    list.names.assign(count, Name{});
    StandingsLine line;
    for (std::int32_t record = 1; record <= lookupBound; ++record) {
        records.readRecord(kind, record, line);
        Name& name = list.names[static_cast<std::size_t>(record - 1)];
        std::memcpy(name.data(), line.bytes.data() + StandingsLine::nameOffset, name.size());
        // Records come in ascending order, so the first one entered for a name stays.
        std::int32_t& slot = slotFor(list, viewOf(name));
        if (slot == 0) {
            slot = record;
        }
    }
    list.bound = lookupBound;
    return list;
}

}  // namespace vqr
