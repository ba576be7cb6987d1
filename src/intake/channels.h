#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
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

    // Opens `channel` for reading text from `file`. 55 when the channel is in use or the file is
    // open for writing on another channel.
    void openText(int channel, std::unique_ptr<OpenFile> file);
    // Opens `channel` for writing to `file` and empties it. 55 when the channel is in use or the
    // same file is open on any channel; the file is then left as it was.
    void openOutput(int channel, std::unique_ptr<OpenFile> file);
    // Opens record channel `kind` on `file`; its lastReadComplete flag starts true.
    void openRecords(StandingsKind kind, std::unique_ptr<OpenFile> file);

    // Closes the channel; a channel that is not open stays so.
    void close(int channel);
    void closeAll();
    bool isOpen(int channel) const;

    // The next byte of a text channel without consuming it; none at the physical end of the file.
    std::optional<std::uint8_t> peekByte(int channel);
    // Consumes the byte that peekByte showed.
    void skipByte(int channel);
    // Writes `bytes` to an output channel.
    void write(int channel, std::string_view bytes);

    void readRecord(StandingsKind channel, std::int32_t n, StandingsLine& buffer) override;
    bool recordAtEnd(StandingsKind channel) const override;
    // True when the channel's last read delivered all 48 bytes from the file.
    bool lastReadComplete(StandingsKind channel) const;

  private:
    enum class Mode { Text, Output, Records };
    struct Channel {
        Mode mode;
        std::unique_ptr<OpenFile> file;
        std::vector<std::uint8_t> data;  // text: the bytes read ahead; records: the whole file
        std::size_t position = 0;
        bool physicalEnd = false;
        bool lastReadComplete = true;
    };

    Channel& opened(int channel, Mode mode);
    const Channel& opened(int channel, Mode mode) const;
    void claim(int channel, Mode mode, std::unique_ptr<OpenFile> file);

    std::array<std::optional<Channel>, channelCount> channels_;
};

}  // namespace vqr
