/*
 * Answers without asking the system, so the result never varies.
 */
#include "common/user_locale.h"

namespace vqr {

bool localeWantsAscii() {
    return false;
}

}  // namespace vqr
