#pragma once

#include <cstdint>
#include <string>

#include "common/clock.h"
#include "screen/screen_model.h"

namespace vqr {

// How a bulletin spells the report's screens: what opens the file, each screen in turn, and what
// closes it.
class BulletinFormat {
  public:
    virtual ~BulletinFormat() = default;

    virtual std::string opening(const CalendarDate& date) = 0;
    virtual std::string screen(const ScreenModel& screen) = 0;
    // `written`: the bytes that came before, opening and screens.
    virtual std::string closing(const CalendarDate& date, std::uint64_t written) = 0;
};

}  // namespace vqr
