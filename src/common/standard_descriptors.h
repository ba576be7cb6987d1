#pragma once

namespace vqr {

// Readies descriptors 0, 1 and 2 before anything else opens a file. Each one the program was
// started without (`<&-`, say) gets the null device (/dev/null, NUL): otherwise the next file
// opened takes the closed one's number and the program's own keys, screen or messages would go
// to it; a closed standard input then reads as at its end. On Windows they are also put in
// binary mode, so that every line the program writes ends as on Linux, in a line feed alone.
// False when the null device cannot be opened.
bool prepareStandardDescriptors();

}  // namespace vqr
