#pragma once

#include <string>
#include <string_view>

namespace vqr {

// Which screen the terminal shows: the program cannot know after another program had the
// terminal, which may have switched it.
enum class ShownScreen { Main, Alternate, Unknown };

// Puts back every mode another program may have left set that the console and a shell rely on
// being off: the cursor shown; no mouse reports, focus reports or bracketed paste; normal cursor
// keys and keypad; replace mode; the ASCII character set shifted in. None moves the cursor.
std::string_view modeResets();

// What gives the terminal back as the program found it, at the end or when a signal ends the
// program: the restore of the terminal's output, then the default colours once more, because
// leaving the alternate screen brings back the colours that were drawn in when it was entered.
// Where the screen is not known, the modes as well, and the alternate screen is left in any
// case (needlessly leaving it does no harm). `color` false: no colour code at all (NO_COLOR).
std::string handBackSequence(bool color, ShownScreen shown);

}  // namespace vqr
