/*
 * Passes lines through from the text reader while keeping a count and a line-feed flag, which are
 * used only when the data runs out to word the cause of the failure.
 */
#include "intake/needed_lines.h"

#include "common/failure.h"
#include "intake/channels.h"
#include "intake/text_line_reader.h"

namespace vqr {

namespace {
constexpr std::uint8_t endOfText = 26;
}  // namespace

std::string NeededLines::next() {
    try {
        std::string line = readTextLine(channels_, channel_);
        ++linesRead_;
        // Once set it stays set: "a\nb\n" comes back as one line, and the next call then blames
        // the line feeds, not a count of 1.
        lineFeedSeen_ = lineFeedSeen_ || line.find('\n') != std::string::npos;
        return line;
    } catch (Failure& failure) {
        if (failure.number() != err::InputPastEndOfFile) {
            throw;
        }
        const std::string lines =
            std::to_string(linesRead_) + (linesRead_ == 1 ? " line" : " lines");
        std::string predicate;
        if (lineFeedSeen_) {
            // Only a carriage return ends a line, so such a file reads as one long line.
            predicate =
                ": its lines end with a line feed alone; the file needs carriage return "
                "and line feed";
        } else if (channels_.peekByte(channel_) == endOfText) {
            // The reader leaves the Ctrl-Z unconsumed, so peeking still finds it here.
            predicate = " ends at an end-of-file mark (Ctrl-Z) after " + lines + "; " +
                        std::string(needed_);
        } else if (linesRead_ == 0) {
            predicate = " is empty; " + std::string(needed_);
        } else {
            predicate = " has only " + lines + "; " + std::string(needed_);
        }
        failure.setCause({subject_, {}, std::move(predicate)});
        // Rethrows the same object, caught by reference, so the new cause goes with it.
        throw;
    }
}

}  // namespace vqr
