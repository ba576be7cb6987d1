#include "intake/text_line_reader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <new>

#include "common/failure.h"
#include "intake/channels.h"

namespace vqr {

namespace {

constexpr std::uint8_t carriageReturn = 13;
constexpr std::uint8_t lineFeed = 10;
constexpr std::uint8_t endOfText = 26;

// The four bytes that stop a run of ordinary ones, looked up rather than compared one by one.
constexpr std::array<bool, 256> specialBytes = [] {
    std::array<bool, 256> special{};
    special[carriageReturn] = special[lineFeed] = special[endOfText] = special[0] = true;
    return special;
}();

}  // namespace

bool textAtEnd(Channels& channels, int channel) {
    const std::optional<std::uint8_t> next = channels.peekByte(channel);
    return !next || *next == endOfText;
}

std::string readTextLine(Channels& channels, int channel) {
    std::string line;
    if (!readNextTextLine(channels, channel, line)) {
        fail(err::InputPastEndOfFile, "line input");
    }
    return line;
}

bool readNextTextLine(Channels& channels, int channel, std::string& line) {
    if (textAtEnd(channels, channel)) {
        return false;
    }
    line.clear();
    bool afterLineFeed = false;
    try {
        // The bytes read ahead are scanned in place; only what the line uses is consumed.
        for (std::span<const std::uint8_t> ahead = channels.aheadBytes(channel); !ahead.empty();
             ahead = channels.aheadBytes(channel)) {
            std::size_t used = 0;
            while (used < ahead.size()) {
                // Ordinary bytes are taken in runs; only the four special ones stop a run. They
                // are all below 32: eight bytes at a time pass while none is.
                std::size_t end = used;
                while (ahead.size() - end >= sizeof(std::uint64_t)) {
                    std::uint64_t word = 0;
                    std::memcpy(&word, ahead.data() + end, sizeof word);
                    constexpr std::uint64_t eachByte = 0x0101010101010101u;
                    if (((word - eachByte * 32) & ~word & eachByte * 128) != 0) {
                        break;
                    }
                    end += sizeof word;
                }
                while (end < ahead.size() && !specialBytes[ahead[end]]) {
                    ++end;
                }
                if (end > used) {
                    line.append(reinterpret_cast<const char*>(ahead.data()) + used, end - used);
                    afterLineFeed = false;
                    used = end;
                    continue;
                }
                const std::uint8_t byte = ahead[used];
                if (byte == endOfText) {
                    channels.skipBytes(channel, used);
                    return true;
                }
                ++used;
                if (byte == carriageReturn && !afterLineFeed) {
                    // A line feed right after goes with it: seen at once when it was read ahead
                    // too, else looked for in the next bytes read.
                    if (used < ahead.size()) {
                        channels.skipBytes(channel, used + (ahead[used] == lineFeed ? 1 : 0));
                        return true;
                    }
                    channels.skipBytes(channel, used);
                    const std::optional<std::uint8_t> next = channels.peekByte(channel);
                    if (next && *next == lineFeed) {
                        channels.skipByte(channel);
                    }
                    return true;
                }
                if (byte != 0) {
                    line += static_cast<char>(byte);
                    afterLineFeed = byte == lineFeed;
                }
            }
            channels.skipBytes(channel, used);
        }
    } catch (const std::bad_alloc&) {
        throw memoryFailure("line input");
    }
    return true;
}

}  // namespace vqr
