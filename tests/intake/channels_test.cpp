/*
 * Drives the channel table through files held in memory and checks which bytes, end marks and
 * failure numbers come back. A file is opened by a file layer or built by the test, handed to a
 * numbered channel or to one named by a standings kind, and then used through that channel. Record
 * tests open, read into a caller's buffer and then ask about the end, since that answer follows
 * the latest read. The table tests cover clashes between channels, the emptying of output files
 * and closing, with the layer's count of open files showing whether any is left.
 */
#include "intake/channels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/failure.h"
#include "support/failure_number.h"
#include "support/file_layer_memory.h"

namespace vqr {
namespace {

// Bytes 0, 1, 2, ... (mod 251, so that no record repeats another) for a file of `size` bytes.
std::string countingBytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        // Values run from 1 to 251 and then start again, so byte 250 is 251 and byte 251 is 1. No
        // byte is ever zero, which keeps the file's own bytes distinct from the zeros that fill a
        // short record.
        bytes[i] = static_cast<char>(1 + i % 251);
    }
    return bytes;
}

// One read and what it must deliver. Records count from 1 and are 48 bytes long, so record 3
// starts at byte 96.
struct RecordCase {
    std::size_t fileSize;
    std::int32_t record;
    std::size_t bytesFromFile;  // the rest of the 48 are zero
};

// GoogleTest finds this by argument type and uses it to describe the parameter of a failing case.
void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << "record " << c.record << " of a " << c.fileSize << "-byte file";
}

// The layer is declared before the channels, so it is destroyed after them and still exists while
// they let go of their files.
class RecordRead : public ::testing::TestWithParam<RecordCase> {
  protected:
    test::MemoryFileLayer files;
    Channels channels;
};

TEST_P(RecordRead, DeliversTheBytesThatExistAndZerosAfterThem) {
    const RecordCase& c = GetParam();
    const std::string bytes = countingBytes(c.fileSize);
    files.put("WORK", bytes);
    channels.openRecords(StandingsKind::Score, files.openWorkFile("WORK", WorkFileAccess::Read));
    // Opening alone never reports the end, not even for the empty file of the first case; only a
    // read can.
    EXPECT_FALSE(channels.recordAtEnd(StandingsKind::Score)) << "after opening";

    StandingsLine buffer;
    // A filler that is neither zero nor a value the read may leave behind, so the zeros checked
    // below must have been written by the read itself.
    buffer.bytes.fill('?');
    channels.readRecord(StandingsKind::Score, c.record, buffer);
    for (std::size_t i = 0; i < StandingsLine::size; ++i) {
        SCOPED_TRACE(i);
        // The cast comes before the multiplication because record 2147483647 starts at byte
        // 103079215008, beyond 32 bits. The offset is used as an index only where the file has
        // bytes.
        const std::size_t offset = static_cast<std::size_t>(c.record - 1) * StandingsLine::size + i;
        EXPECT_EQ(buffer.bytes[i],
                  i < c.bytesFromFile ? static_cast<std::uint8_t>(bytes[offset]) : 0);
    }
    // A record that ends exactly at the file's end is still complete: record 2 of 96 bytes is not
    // at the end, while record 3 is.
    const bool complete = c.bytesFromFile == StandingsLine::size;
    EXPECT_EQ(channels.lastReadComplete(StandingsKind::Score), complete);
    EXPECT_EQ(channels.recordAtEnd(StandingsKind::Score), !complete);
}

// A file of 100 bytes holds two whole records and 4 bytes more, so record 3 gets 4 bytes and 44
// zeros, and record 4 gets zeros only. The last case asks for the highest record number an int32
// can hold.
const RecordCase recordCases[] = {
    {0, 1, 0},    {96, 1, 48}, {96, 2, 48}, {96, 3, 0},           {100, 1, 48},
    {100, 2, 48}, {100, 3, 4}, {100, 4, 0}, {100, 2147483647, 0},
};
INSTANTIATE_TEST_SUITE_P(Sizes, RecordRead, ::testing::ValuesIn(recordCases));

// The end mark belongs to the last read and does not stick: record 3 of 100 bytes sets it, and
// going back to record 1 clears it.
TEST(RecordChannels, AFullReadAfterAShortOneIsCompleteAgain) {
    test::MemoryFileLayer files;
    Channels channels;
    files.put("WORK", countingBytes(100));
    channels.openRecords(StandingsKind::NetWorth, files.openWorkFile("WORK", WorkFileAccess::Read));
    StandingsLine buffer;
    channels.readRecord(StandingsKind::NetWorth, 3, buffer);
    EXPECT_TRUE(channels.recordAtEnd(StandingsKind::NetWorth));
    channels.readRecord(StandingsKind::NetWorth, 1, buffer);
    EXPECT_FALSE(channels.recordAtEnd(StandingsKind::NetWorth));
}

// A work file that may say its length when it was opened, and counts the reads asked of it.
class LengthTellingFile : public OpenFile {
  public:
    // The count is kept by reference because the channels take ownership of this object; the
    // test's own variable must outlive it.
    LengthTellingFile(std::string bytes, std::optional<std::uint64_t> length, int& reads)
        : bytes_(std::move(bytes)), length_(length), reads_(reads) {}

    FileIdentity identity() const override { return {7, 7}; }
    std::size_t read(std::span<std::uint8_t> buffer) override {
        // Every call counts, including the one that returns 0 at the end of the bytes.
        ++reads_;
        const std::size_t count = std::min(buffer.size(), bytes_.size() - position_);
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), count, buffer.begin());
        position_ += count;
        return count;
    }
    std::optional<std::uint64_t> lengthWhenOpened() const override { return length_; }
    // Writing and emptying do nothing, as these cases only read records.
    void write(std::string_view) override {}
    void empty() override {}

  private:
    std::string bytes_;
    std::optional<std::uint64_t> length_;
    int& reads_;
    std::size_t position_ = 0;
};

// The length the file claims may differ from the bytes it really has; reads is the number of calls
// expected while the channel is being opened.
struct LengthCase {
    const char* title;
    std::size_t fileSize;
    std::optional<std::uint64_t> lengthWhenOpened;
    int reads;
    std::int32_t lastRecord;  // the last record with bytes from the file
    std::size_t lastRecordBytes;
};

void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << c.title;
}

class RecordChannelLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(RecordChannelLength, ReadsTheFileAsItWasWhenOpenedWithoutSeekingItsEnd) {
    const LengthCase& c = GetParam();
    const std::string bytes = countingBytes(c.fileSize);
    int reads = 0;
    Channels channels;
    channels.openRecords(StandingsKind::Regions,
                         std::make_unique<LengthTellingFile>(bytes, c.lengthWhenOpened, reads));
    // Checked before any record is asked for, so the count covers the opening alone.
    EXPECT_EQ(reads, c.reads);
    StandingsLine buffer;
    channels.readRecord(StandingsKind::Regions, c.lastRecord, buffer);
    const std::size_t offset = static_cast<std::size_t>(c.lastRecord - 1) * StandingsLine::size;
    for (std::size_t i = 0; i < StandingsLine::size; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buffer.bytes[i],
                  i < c.lastRecordBytes ? static_cast<std::uint8_t>(bytes[offset + i]) : 0);
    }
    // The record after the last one with bytes must report the end, whichever way the length was
    // learned.
    channels.readRecord(StandingsKind::Regions, c.lastRecord + 1, buffer);
    EXPECT_TRUE(channels.recordAtEnd(StandingsKind::Regions));
}

// With no length given, one read takes the 100 bytes and a second returns 0 to show the end. A
// file that claims 100 but has 60 also needs that second read; its record 2 then holds 60 - 48 =
// 12 bytes.
const LengthCase lengthCases[] = {
    {"its length known: one read", 100, 100, 1, 3, 4},
    {"its length unknown: read on to the end", 100, std::nullopt, 2, 3, 4},
    {"empty, and known to be: no read", 0, 0, 0, 1, 0},
    {"cut shorter since it was opened: read to its end", 60, 100, 2, 2, 12},
};
INSTANTIATE_TEST_SUITE_P(Cases, RecordChannelLength, ::testing::ValuesIn(lengthCases));

// Both channels read into the same buffer, so each read must replace all that the other left. The
// name is 31 of the 48 bytes and comes back untrimmed: past the end it is 31 zero characters, not
// an empty string.
TEST(RecordChannels, EveryChannelFillsTheOneBuffer) {
    test::MemoryFileLayer files;
    Channels channels;
    files.put("A", std::string(48, 'a'));
    files.put("B", std::string(48, 'b'));
    channels.openRecords(StandingsKind::NetWorth, files.openWorkFile("A", WorkFileAccess::Read));
    channels.openRecords(StandingsKind::Regions, files.openWorkFile("B", WorkFileAccess::Read));
    StandingsLine buffer;
    channels.readRecord(StandingsKind::NetWorth, 1, buffer);
    const std::string fromFirst = buffer.name();
    channels.readRecord(StandingsKind::Regions, 1, buffer);
    EXPECT_NE(buffer.name(), fromFirst);
    EXPECT_EQ(buffer.name(), std::string(31, 'b'));
    channels.readRecord(StandingsKind::Regions, 2, buffer);
    EXPECT_EQ(buffer.name(), std::string(31, '\0'));
}

// Runs the action and compares the number of the failure it raises with the expected one.
void expectFailure(int number, const std::function<void()>& action) {
    EXPECT_EQ(test::failureNumberOf(action), number);
}

TEST(RecordChannels, RefuseBadRecordNumbersAndChannelsNotOpen) {
    test::MemoryFileLayer files;
    Channels channels;
    files.put("WORK", countingBytes(96));
    channels.openRecords(StandingsKind::Regions, files.openWorkFile("WORK", WorkFileAccess::Read));
    StandingsLine buffer;
    // The lowest int32 is written as a subtraction because 2147483648 does not fit an int before
    // the minus sign is applied.
    for (std::int32_t n : {0, -1, -2147483647 - 1}) {
        SCOPED_TRACE(n);
        expectFailure(err::BadRecordNumber,
                      [&] { channels.readRecord(StandingsKind::Regions, n, buffer); });
    }
    expectFailure(err::BadFileNameOrNumber,
                  [&] { channels.readRecord(StandingsKind::NetWorth, 1, buffer); });
    expectFailure(err::BadFileNameOrNumber, [&] { channels.recordAtEnd(StandingsKind::NetWorth); });
    // A standings kind's value is also its channel number, so the general close ends a record
    // channel, which then answers like one that was never opened.
    channels.close(static_cast<int>(StandingsKind::Regions));
    expectFailure(err::BadFileNameOrNumber, [&] { channels.recordAtEnd(StandingsKind::Regions); });
}

TEST(ChannelTable, AChannelInUseCannotBeOpenedAgain) {
    test::MemoryFileLayer files;
    Channels channels;
    files.put("ONE", "1");
    files.put("TWO", "2");
    channels.openText(1, files.openForReading("ONE"));
    // The second file is already open when the channel refuses it, so the refusal must also close
    // it. The first file stays readable on the channel.
    expectFailure(err::FileAlreadyOpen, [&] { channels.openText(1, files.openForReading("TWO")); });
    EXPECT_EQ(files.openCount(), 1) << "the refused file is closed again";
    EXPECT_EQ(channels.peekByte(1), std::uint8_t{'1'});
}

TEST(ChannelTable, AFileOpenForReadingIsNotEmptiedForWriting) {
    test::MemoryFileLayer files;
    Channels channels;
    files.put("LIST", "keep me");
    // The second name leads to the same file, so comparing names would miss the clash. The refusal
    // has to come before the emptying, or the text being read would be lost.
    files.link("LIST", "ALIAS");
    channels.openText(1, files.openForReading("LIST"));
    expectFailure(err::FileAlreadyOpen, [&] {
        channels.openOutput(2, files.openWorkFile("ALIAS", WorkFileAccess::Write));
    });
    EXPECT_FALSE(channels.isOpen(2));
    EXPECT_EQ(files.contents("LIST"), "keep me");
}

// The old text is longer than the new, so merely overwriting from the start would leave "new
// lines".
TEST(ChannelTable, OutputEmptiesTheFile) {
    test::MemoryFileLayer files;
    Channels channels;
    files.put("OUT", "old lines");
    channels.openOutput(2, files.openWorkFile("OUT", WorkFileAccess::Write));
    channels.write(2, "new");
    channels.close(2);
    EXPECT_EQ(files.contents("OUT"), "new");
}

TEST(ChannelTable, ClosesEveryFileInCloseAllAndWhenDropped) {
    test::MemoryFileLayer files;
    files.put("A", "a");
    files.put("B", "b");
    {
        Channels channels;
        channels.openText(1, files.openForReading("A"));
        // No file W was put in the layer; opening it as a work file makes it.
        channels.openOutput(2, files.openWorkFile("W", WorkFileAccess::Write));
        channels.openRecords(StandingsKind::Score, files.openWorkFile("B", WorkFileAccess::Read));
        EXPECT_EQ(files.openCount(), 3);
        channels.closeAll();
        EXPECT_EQ(files.openCount(), 0);
        for (int channel = 1; channel <= Channels::channelCount; ++channel) {
            EXPECT_FALSE(channels.isOpen(channel));
        }
        // Channels can be used again after closeAll. These two are left open on purpose, so that
        // the end of the block, where the table is destroyed, has to close them.
        channels.openText(1, files.openForReading("A"));
        channels.openRecords(StandingsKind::Regions, files.openWorkFile("B", WorkFileAccess::Read));
    }
    EXPECT_EQ(files.openCount(), 0);
}

}  // namespace
}  // namespace vqr
