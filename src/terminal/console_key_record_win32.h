#pragma once

#include <windows.h>

#include <vector>

#include "console/key.h"

namespace vqr {

// Turns the console's key events into the keys a terminal's bytes give through the key decoder,
// so that a key reads the same on both systems: a character is its UTF-8 bytes, one key each;
// an arrow, Home, End, Page Up/Down, Insert, Delete or F1-F12 is one extended key whatever the
// modifiers; Alt and a character is Esc, then the character (a terminal's meta key). Key-up
// events, modifiers alone and keys without a character give nothing; a repeat count repeats.
class KeyRecordReader {
  public:
    // Appends the keys of `record` to `keys`.
    void read(const KEY_EVENT_RECORD& record, std::vector<Key>& keys);

  private:
    // The first half of a character beyond the 16-bit range, until its second half comes.
    wchar_t highSurrogate_ = 0;
};

}  // namespace vqr
