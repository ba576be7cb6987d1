#pragma once

#include "bulletin/bulletin_format.h"

namespace vqr {

// Where an ANSI bulletin is shown: a file for a board's viewer (code page 437 bytes, a SAUCE
// record at the end), or a terminal that shows it as such a viewer would (glyphs in UTF-8, or in
// ASCII where the locale does not write UTF-8; the bright colours as 90-97, every row ended).
enum class AnsiTarget { File, Terminal };

// The report as an ANSI bulletin: each screen after a clear-screen sequence, its rows ended by
// CR LF with trailing blanks cut, its colours in the SGR sequences of ANSI.SYS (0, 1, 30-37 and
// 40) written only where a glyph's colour changes. A cell holding a control byte (1-31, 127)
// shows "?", one holding a zero byte a blank.
class AnsiBulletin : public BulletinFormat {
  public:
    // `asciiOnly`: on a terminal, the glyphs in ASCII (a file always holds code page 437).
    explicit AnsiBulletin(AnsiTarget target, bool asciiOnly = false)
        : target_(target), asciiOnly_(asciiOnly) {}

    std::string opening(const CalendarDate&) override { return {}; }
    std::string screen(const ScreenModel& screen) override;
    std::string closing(const CalendarDate& date, std::uint64_t written) override;

  private:
    // Appends what makes the viewer draw in text-mode colour `color`, if it does not already.
    void selectColor(std::string& out, int color);
    void appendGlyph(std::string& out, std::uint8_t glyph) const;

    AnsiTarget target_;
    bool asciiOnly_;
    bool started_ = false;
    // The colour the viewer draws in; -1 after a reset, which leaves its own foreground.
    int color_ = -1;
    int tallestScreen_ = 0;
};

}  // namespace vqr
