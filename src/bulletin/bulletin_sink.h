#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bulletin/bulletin_format.h"
#include "common/clock.h"
#include "common/write_error.h"
#include "console/screen_sink.h"
#include "screen/screen_once.h"

namespace vqr {

// The console's screen written out as a bulletin: each screen once, whole, when it is about to
// be lost (blanked, or drawn over where it showed something) or at the end, in `format`; the
// frame of the end writes what closes the bulletin.
class BulletinSink : public ScreenSink {
  public:
    // Takes the bytes to write; false when they were refused.
    using Output = std::function<bool(std::string_view)>;

    // A failure to write names `destination`, when there is one (the file of --output).
    BulletinSink(std::unique_ptr<BulletinFormat> format, Clock& clock, Output output,
                 std::string destination = {});

    void present(const Frame& frame) override;
    std::string outputFailure() const override;

  private:
    void write(const std::string& bytes);
    void writeScreen(const ScreenModel& screen);
    // Writes the screen kept last and what closes the bulletin.
    void finish();

    std::unique_ptr<BulletinFormat> format_;
    Clock& clock_;
    Output output_;
    std::string destination_;
    std::optional<CalendarDate> date_;  // taken when the bulletin opens
    std::optional<ScreenModel> kept_;   // the screen shown last, not yet written
    ScreenOnce screens_;
    std::uint64_t written_ = 0;
    FirstWriteError writeError_;
};

}  // namespace vqr
