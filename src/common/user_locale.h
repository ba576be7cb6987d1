#pragma once

namespace vqr {

// Whether text for the user is to be written in ASCII: where the user's locale does not write
// UTF-8 (on POSIX), so that no byte of a UTF-8 glyph reaches an 8-bit terminal as a control.
// Never on Windows, whose plain text is UTF-8 whatever the console's code page.
bool localeWantsAscii();

}  // namespace vqr
