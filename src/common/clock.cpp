/*
 * Writes a date as text; the remainders keep out-of-range fields within the 16-byte buffer.
 */
#include "common/clock.h"

#include <cstdio>

namespace vqr {

std::string dateText(const CalendarDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month % 100, date.day % 100,
                  date.year % 10000);
    return text;
}

}  // namespace vqr
