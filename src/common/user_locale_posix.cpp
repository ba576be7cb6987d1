#include <langinfo.h>

#include <clocale>
#include <string>
#include <string_view>

#include "common/user_locale.h"

namespace vqr {

// The program itself keeps the "C" locale, so that no format of its own changes with the user's.
// Only the character set's category is loaded: all of them would cost every run some thirty
// file opens, a fifth of a plain-text run's time.
bool localeWantsAscii() {
    const std::string kept = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "");
    const std::string_view codeset = ::nl_langinfo(CODESET);
    const bool utf8 = codeset == "UTF-8" || codeset == "utf8";
    std::setlocale(LC_CTYPE, kept.c_str());
    return !utf8;
}

}  // namespace vqr
