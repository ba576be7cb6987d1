/*
 * Serves 48-byte records from four byte strings, one for each kind of standings list. fromLines
 * joins planet lines into such strings and passes them to the constructor. readRecord copies one
 * record out and notes whether it was whole; recordAtEnd only reports that note, so it speaks of
 * the latest read on its channel.
 */
#include "support/memory_records.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "common/failure.h"

namespace vqr::test {

namespace {

std::string fileOf(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

}  // namespace

MemoryRecords MemoryRecords::fromLines(const std::vector<std::string>& netWorth,
                                       const std::vector<std::string>& regions,
                                       const std::vector<std::string>& score,
                                       const std::vector<std::string>& perRealm) {
    return MemoryRecords({fileOf(netWorth), fileOf(regions), fileOf(score), fileOf(perRealm)});
}

MemoryRecords::MemoryRecords(std::array<std::string, 4> bytesByKind)
    : bytes_(std::move(bytesByKind)) {}

void MemoryRecords::readRecord(StandingsKind channel, std::int32_t n, StandingsLine& buffer) {
    if (n < 1) {
        fail(err::BadRecordNumber, "reading a record");
    }
    ++reads;
    const auto slot = static_cast<std::size_t>(slotOf(channel));
    const std::string& file = bytes_[slot];
    // Record numbers start at 1, so record 3 starts at byte 96.
    const std::size_t start = (static_cast<std::size_t>(n) - 1) * StandingsLine::size;
    // Of a 100-byte file, record 3 gets the last 4 bytes. The comparison keeps the unsigned
    // subtraction from wrapping when the start lies past the end.
    const std::size_t available =
        start < file.size() ? std::min(StandingsLine::size, file.size() - start) : 0;
    buffer.bytes.fill(0);
    std::memcpy(buffer.bytes.data(), file.data() + (available > 0 ? start : 0), available);
    lastReadComplete_[slot] = available == StandingsLine::size;
}

bool MemoryRecords::recordAtEnd(StandingsKind channel) const {
    return !lastReadComplete_[static_cast<std::size_t>(slotOf(channel))];
}

}  // namespace vqr::test
