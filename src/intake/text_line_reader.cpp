#include "intake/text_line_reader.h"

#include <new>

#include "common/failure.h"
#include "intake/channels.h"

namespace vqr {

namespace {

constexpr std::uint8_t carriageReturn = 13;
constexpr std::uint8_t lineFeed = 10;
constexpr std::uint8_t endOfText = 26;

}  // namespace

bool textAtEnd(Channels& channels, int channel) {
    const std::optional<std::uint8_t> next = channels.peekByte(channel);
    return !next || *next == endOfText;
}

std::string readTextLine(Channels& channels, int channel) {
    if (textAtEnd(channels, channel)) {
        fail(err::InputPastEndOfFile, "line input");
    }
    std::string line;
    bool afterLineFeed = false;
    try {
        // The bytes read ahead are scanned in place; only what the line uses is consumed.
        for (std::span<const std::uint8_t> ahead = channels.aheadBytes(channel); !ahead.empty();
             ahead = channels.aheadBytes(channel)) {
            std::size_t used = 0;
            for (; used < ahead.size(); ++used) {
                const std::uint8_t byte = ahead[used];
                if (byte == endOfText) {
                    channels.skipBytes(channel, used);
                    return line;
                }
                if (byte == carriageReturn && !afterLineFeed) {
                    channels.skipBytes(channel, used + 1);
                    const std::optional<std::uint8_t> next = channels.peekByte(channel);
                    if (next && *next == lineFeed) {
                        channels.skipByte(channel);
                    }
                    return line;
                }
                if (byte != 0) {
                    line += static_cast<char>(byte);
                    afterLineFeed = byte == lineFeed;
                }
            }
            channels.skipBytes(channel, used);
        }
    } catch (const std::bad_alloc&) {
        fail(err::OutOfMemory, "line input");
    }
    return line;
}

}  // namespace vqr
