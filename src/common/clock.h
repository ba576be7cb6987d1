#pragma once

#include <string>

namespace vqr {

struct CalendarDate {
    int year;
    int month;  // 1-12
    int day;    // 1-31
};

// The system date, behind a seam so the report's title can be tested on a fixed day.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual CalendarDate today() = 0;
};

class SystemClock : public Clock {
  public:
    CalendarDate today() override;  // the local date
};

// "MM-DD-YYYY": two-digit month and day, four-digit year.
std::string dateText(const CalendarDate& date);

}  // namespace vqr
