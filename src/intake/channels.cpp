/*
 * Keeps up to four files open by number, each with a mode fixed at opening and a byte buffer whose
 * use depends on that mode. Opening goes through claim, and the text, output and record calls
 * fetch their channel through opened, which refuses one that is closed or in another mode. Text is
 * refilled when it runs out, output is gathered until it reaches 16 KiB or is flushed or closed,
 * and records are served from a copy of the file made at opening. A record read also sets the flag
 * that the end tests ask about.
 */
#include "intake/channels.h"

#include <algorithm>
#include <new>
#include <optional>
#include <utility>

#include "common/failure.h"

namespace vqr {

namespace {

// Larger than any standings file keeps to (six header lines and 255 planet lines), and small
// enough that filling it afresh for each file costs little.
constexpr std::size_t readAheadSize = 16 * 1024;

// Kept out of line, so that the checks of every channel operation stay small enough to inline.
[[noreturn]] void failNoSuchChannel() {
    fail(err::BadFileNameOrNumber, "channel");
}

// Channels 1..4 become entries 0..3. Each call that takes a channel number passes through here, so
// even close and isOpen fail on 0 or 5.
std::size_t slot(int channel) {
    if (channel < 1 || channel > Channels::channelCount) [[unlikely]] {
        failNoSuchChannel();
    }
    return static_cast<std::size_t>(channel - 1);
}

}  // namespace

void Channels::claim(int channel, Mode mode, std::unique_ptr<OpenFile> file) {
    std::optional<Channel>& entry = channels_[slot(channel)];
    if (entry) {
        fail(err::FileAlreadyOpen, "open");
    }
    const FileIdentity identity = file->identity();
    for (const std::optional<Channel>& other : channels_) {
        // Two readers may share a file; a clash needs a writer on either side. The entry is filled
        // only after these checks, so a refusal leaves the table as it was.
        const bool writing = mode == Mode::Output || (other && other->mode == Mode::Output);
        if (other && writing && other->file->identity() == identity) {
            fail(err::FileAlreadyOpen, "open");
        }
    }
    entry.emplace(Channel{mode, std::move(file), {}, 0, false, true});
}

void Channels::openText(int channel, std::unique_ptr<OpenFile> file) {
    claim(channel, Mode::Text, std::move(file));
}

void Channels::openOutput(int channel, std::unique_ptr<OpenFile> file) {
    // Claiming comes before emptying, so a refused open has not touched the file's contents.
    claim(channel, Mode::Output, std::move(file));
    Channel& entry = *channels_[slot(channel)];
    entry.file->empty();
    entry.data.reserve(readAheadSize);
}

void Channels::openRecords(StandingsKind kind, std::unique_ptr<OpenFile> file) {
    const int channel = static_cast<int>(kind);
    claim(channel, Mode::Records, std::move(file));
    Channel& entry = *channels_[slot(channel)];
    try {
        // The work file as it was when opened: where its length is known, it is read that far,
        // straight into its place.
        const std::optional<std::uint64_t> length = entry.file->lengthWhenOpened();
        std::size_t filled = 0;
        // With a known length of 100, reads of 60 and 40 end the loop; with none, each turn makes
        // 16 KiB of room after what is filled, until a read gives nothing.
        while (!length || filled < *length) {
            const std::size_t room =
                length ? static_cast<std::size_t>(*length) : filled + readAheadSize;
            entry.data.resize(room);
            const std::size_t got =
                entry.file->read(std::span<std::uint8_t>(entry.data).subspan(filled));
            if (got == 0) {
                break;
            }
            filled += got;
        }
        entry.data.resize(filled);
    } catch (const std::bad_alloc&) {
        throw memoryFailure("open");
    }
}

Channels::~Channels() {
    closeAll();
}

void Channels::flushOutput(Channel& entry) {
    if (!entry.data.empty()) {
        const std::string_view pending(reinterpret_cast<const char*>(entry.data.data()),
                                       entry.data.size());
        // Emptied before the write, so a flush or close after a failure does not send these bytes
        // again.
        entry.data.clear();
        entry.file->write(pending);
    }
}

void Channels::flush(int channel) {
    flushOutput(opened(channel, Mode::Output));
}

void Channels::close(int channel) {
    std::optional<Channel>& entry = channels_[slot(channel)];
    if (entry && entry->mode == Mode::Output) {
        // A failure here leaves the channel open, like any other failing step.
        flushOutput(*entry);
    }
    entry.reset();
}

void Channels::closeAll() {
    for (std::optional<Channel>& entry : channels_) {
        if (entry && entry->mode == Mode::Output) {
            // Ending or restarting after a failure: what cannot be written any more is lost
            // with the work file's contents, which a new run writes again.
            try {
                // Caught for each channel, so one failed write does not keep the later channels
                // open.
                flushOutput(*entry);
            } catch (const Failure&) {
            }
        }
        entry.reset();
    }
}

bool Channels::isOpen(int channel) const {
    return channels_[slot(channel)].has_value();
}

Channels::Channel& Channels::opened(int channel, Mode mode) {
    std::optional<Channel>& entry = channels_[slot(channel)];
    if (!entry || entry->mode != mode) [[unlikely]] {
        failNoSuchChannel();
    }
    return *entry;
}

const Channels::Channel& Channels::opened(int channel, Mode mode) const {
    const std::optional<Channel>& entry = channels_[slot(channel)];
    if (!entry || entry->mode != mode) [[unlikely]] {
        failNoSuchChannel();
    }
    return *entry;
}

std::span<const std::uint8_t> Channels::aheadBytes(int channel) {
    Channel& entry = opened(channel, Mode::Text);
    // The file is read again only when the buffer is used up, and that refill invalidates earlier
    // spans; once a read gives nothing, physicalEnd stops further reads.
    if (entry.position == entry.data.size() && !entry.physicalEnd) {
        entry.data.resize(readAheadSize);
        entry.data.resize(entry.file->read(entry.data));
        entry.position = 0;
        entry.physicalEnd = entry.data.empty();
    }
    return std::span<const std::uint8_t>(entry.data).subspan(entry.position);
}

std::optional<std::uint8_t> Channels::peekByte(int channel) {
    const std::span<const std::uint8_t> ahead = aheadBytes(channel);
    if (ahead.empty()) {
        return std::nullopt;
    }
    return ahead.front();
}

void Channels::skipBytes(int channel, std::size_t count) {
    Channel& entry = opened(channel, Mode::Text);
    // Stops at the end of the bytes already read: skipping 25 with 10 left consumes 10 and reads
    // no more.
    entry.position += std::min(count, entry.data.size() - entry.position);
}

void Channels::write(int channel, std::string_view bytes) {
    // Lines are gathered and written in large pieces, not one system call a line.
    Channel& entry = opened(channel, Mode::Output);
    entry.data.insert(entry.data.end(), bytes.begin(), bytes.end());
    if (entry.data.size() >= readAheadSize) {
        flushOutput(entry);
    }
}

void Channels::readRecord(StandingsKind channel, std::int32_t n, StandingsLine& buffer) {
    Channel& entry = opened(static_cast<int>(channel), Mode::Records);
    if (n < 1) {
        fail(err::BadRecordNumber, "get");
    }
    const std::uint64_t start = static_cast<std::uint64_t>(n - 1) * StandingsLine::size;
    const std::uint64_t size = entry.data.size();
    // In a file of 120 bytes, record 3 starts at 96 and gets 24 bytes, the rest staying zero;
    // record 4 starts at 144 and gets none.
    const std::size_t available =
        start >= size
            ? 0
            : static_cast<std::size_t>(std::min<std::uint64_t>(size - start, StandingsLine::size));
    buffer.bytes.fill(0);
    std::copy_n(entry.data.begin() + static_cast<std::ptrdiff_t>(start < size ? start : 0),
                available, buffer.bytes.begin());
    entry.lastReadComplete = available == StandingsLine::size;
}

bool Channels::recordAtEnd(StandingsKind channel) const {
    // True only after a read that came up short: in a file of 96 bytes, reading record 2 leaves it
    // false and record 3 makes it true.
    return !lastReadComplete(channel);
}

bool Channels::lastReadComplete(StandingsKind channel) const {
    return opened(static_cast<int>(channel), Mode::Records).lastReadComplete;
}

}  // namespace vqr
