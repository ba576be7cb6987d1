#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "intake/file_layer.h"
#include "intake/record_source.h"

namespace vqr {

// The files a run has open, by channel number 1..4. A text channel is read byte by byte or
// written; a record channel holds a work file read as 48-byte records (record channel k is the
// work file of StandingsKind k). Every file is closed by closeAll() and when this is dropped.
class Channels : public RecordSource {
  public:
    static constexpr int channelCount = 4;

    Channels() = default;
    ~Channels() override;
    Channels(const Channels&) = delete;
    Channels& operator=(const Channels&) = delete;

    // Opens `channel` for reading text from `file`. err::FileAlreadyOpen when the channel is in use
    // or the file is open for writing on another channel.
    void openText(int channel, std::unique_ptr<OpenFile> file);
    // Opens `channel` for writing to `file` and empties it. err::FileAlreadyOpen when the channel
    // is in use or the same file is open on any channel; the file is then left as it was.
    void openOutput(int channel, std::unique_ptr<OpenFile> file);
    // Opens record channel `kind` on `file`; its lastReadComplete flag starts true.
    void openRecords(StandingsKind kind, std::unique_ptr<OpenFile> file);

    // Closes the channel; a channel that is not open stays so. Closing an output channel writes
    // what is still pending first (err::DiskFull when the disk is full; the channel then stays
    // open).
    void close(int channel);
    // Writes what is pending on an output channel.
    void flush(int channel);
    // Closes every channel; output that cannot be written any more is dropped.
    void closeAll();
    bool isOpen(int channel) const;

    // The bytes of a text channel read ahead and not yet consumed, reading more when none are
    // left; empty only at the physical end of the file.
    std::span<const std::uint8_t> aheadBytes(int channel);
    // The next byte of a text channel without consuming it; none at the physical end of the file.
    std::optional<std::uint8_t> peekByte(int channel);
    // Consumes `count` of the bytes that aheadBytes showed.
    void skipBytes(int channel, std::size_t count);
    void skipByte(int channel) { skipBytes(channel, 1); }
    // Writes `bytes` to an output channel (gathered, and written at the latest when it closes).
    void write(int channel, std::string_view bytes);

    void readRecord(StandingsKind channel, std::int32_t n, StandingsLine& buffer) override;
    bool recordAtEnd(StandingsKind channel) const override;
    // True when the channel's last read delivered all 48 bytes from the file.
    bool lastReadComplete(StandingsKind channel) const;

  private:
    // Bytes that a resize leaves unfilled, since a read fills them at once.
    struct UnfilledBytes {
        using value_type = std::uint8_t;
        template <typename>
        struct rebind {
            using other = UnfilledBytes;
        };
        static std::uint8_t* allocate(std::size_t n) {
            return std::allocator<std::uint8_t>{}.allocate(n);
        }
        static void deallocate(std::uint8_t* bytes, std::size_t n) {
            std::allocator<std::uint8_t>{}.deallocate(bytes, n);
        }
        static void construct(std::uint8_t* place) {
            ::new (static_cast<void*>(place)) std::uint8_t;
        }
        static void construct(std::uint8_t* place, std::uint8_t value) {
            ::new (static_cast<void*>(place)) std::uint8_t(value);
        }
        bool operator==(const UnfilledBytes&) const = default;
    };

    enum class Mode { Text, Output, Records };
    struct Channel {
        Mode mode;
        std::unique_ptr<OpenFile> file;
        // text: the bytes read ahead; output: the bytes not yet written; records: the whole file
        std::vector<std::uint8_t, UnfilledBytes> data;
        std::size_t position = 0;
        bool physicalEnd = false;
        bool lastReadComplete = true;
    };

    Channel& opened(int channel, Mode mode);
    const Channel& opened(int channel, Mode mode) const;
    void claim(int channel, Mode mode, std::unique_ptr<OpenFile> file);
    static void flushOutput(Channel& entry);

    std::array<std::optional<Channel>, channelCount> channels_;
};

}  // namespace vqr
