/*
 * Reads the local date and formats dates as MM-DD-YYYY.
 */
#include "console/clock.h"

#include <cstdio>
#include <ctime>

namespace vqr {

CalendarDate SystemClock::today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string dateText(const CalendarDate& date) {
    char text[16];
    // The remainders bound every field, so the text fits the buffer.
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month % 100, date.day % 100,
                  date.year % 10000);
    return text;
}

}  // namespace vqr
