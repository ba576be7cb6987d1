#pragma once

#include <string>
#include <string_view>

namespace vqr {

class Channels;

// Reads the lines that a text file must have, counting them, so that a missing one
// (err::InputPastEndOfFile) says why it is missing: the file's lines end with a line feed alone,
// its data ends at a Ctrl-Z, or it is short. `subject` names the file and `needed` what it should
// hold ("VQR Info reads 36 lines from it").
class NeededLines {
  public:
    NeededLines(Channels& channels, int channel, std::string subject, std::string_view needed)
        : channels_(channels), channel_(channel), subject_(std::move(subject)), needed_(needed) {}

    // The next line (readTextLine).
    std::string next();

  private:
    Channels& channels_;
    int channel_;
    std::string subject_;
    std::string_view needed_;
    int linesRead_ = 0;
    bool lineFeedSeen_ = false;
};

}  // namespace vqr
