#pragma once

namespace vqr {

// Opens /dev/null on each of descriptors 0, 1 and 2 that the program was started without
// (`<&-`, say), before anything else opens a file: otherwise the next file opened takes the
// closed one's number and the program's own keys, screen or messages would go to it. A closed
// standard input then reads as at its end. False when /dev/null cannot be opened.
bool openClosedStandardDescriptors();

}  // namespace vqr
