#pragma once

#include "bulletin/bulletin_format.h"

namespace vqr {

// The report as one standalone HTML5 page in UTF-8, with no script and nothing fetched from
// elsewhere: a heading, then each screen as a <pre> whose glyphs are their Unicode characters
// and whose text-mode colours are the classes c0 to c15 on black. Every character that markup
// could start from is escaped, so a planet name shows as text.
class HtmlBulletin : public BulletinFormat {
  public:
    std::string opening(const CalendarDate& date) override;
    std::string screen(const ScreenModel& screen) override;
    std::string closing(const CalendarDate& date, std::uint64_t written) override;
};

}  // namespace vqr
