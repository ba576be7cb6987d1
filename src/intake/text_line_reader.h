#pragma once

#include <string>

namespace vqr {

class Channels;

// One line from a text channel. A carriage return ends a line (a line feed right after it goes
// with it), except directly after line feeds; line feeds stay in the line, NUL bytes are dropped,
// and the end of the data (the end of the file or a Ctrl-Z, which is never consumed) ends the
// last line. err::InputPastEndOfFile when no data remains. A line of any length is returned whole.
std::string readTextLine(Channels& channels, int channel);
// The same into `line`, whose room is kept for the next line (a copy of many lines allocates
// once); false, with nothing read, where no data remains.
bool readNextTextLine(Channels& channels, int channel, std::string& line);

// True when no data remains on the text channel: the end of the file or a Ctrl-Z is next.
bool textAtEnd(Channels& channels, int channel);

}  // namespace vqr
