/*
 * Takes the calendar date from the system's local time, not UTC.
 */
#include <windows.h>

#include "common/clock.h"

namespace vqr {

CalendarDate SystemClock::today() {
    SYSTEMTIME local{};
    ::GetLocalTime(&local);
    return {local.wYear, local.wMonth, local.wDay};
}

}  // namespace vqr
