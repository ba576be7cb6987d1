#pragma once

#include <string>

#include "common/write_error.h"
#include "console/screen_sink.h"
#include "plain/plain_transcript.h"

namespace vqr {

// The console's screen where standard output is no terminal: no escape sequences, only plain
// UTF-8 (or ASCII, when `asciiOnly`) text written to `outputFd`, each line once. At each frame it
// writes what the screen gained since the last one; a form feed comes before a new screen (the
// console gives a frame before it blanks a screen, and at the end). After a write fails nothing
// more is written; the failure names `destination` (standard output, or the file of --output).
class PlainSink : public ScreenSink {
  public:
    explicit PlainSink(int outputFd, bool asciiOnly = false,
                       std::string destination = "standard output")
        : outputFd_(outputFd), transcript_(asciiOnly), destination_(std::move(destination)) {}

    void present(const Frame& frame) override;
    std::string outputFailure() const override;

  private:
    int outputFd_;
    PlainTranscript transcript_;
    std::string destination_;
    FirstWriteError writeError_;
};

}  // namespace vqr
