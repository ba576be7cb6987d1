#pragma once

#include <cstddef>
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
// The text of a frame that nobody waits for (the input has ended) goes out with the next frame's,
// in one write: the pages of a report run through without keys then cost one system call, not
// one each.
class PlainSink : public ScreenSink {
  public:
    explicit PlainSink(int outputFd, bool asciiOnly = false,
                       std::string destination = "standard output")
        : outputFd_(outputFd), transcript_(asciiOnly), destination_(std::move(destination)) {
        // Taken once, so that the pages held back do not grow the heap as they come.
        held_.reserve(heldRoom);
    }
    // Whatever was held back goes out (a run left without its final frame).
    ~PlainSink() override;
    PlainSink(const PlainSink&) = delete;
    PlainSink& operator=(const PlainSink&) = delete;

    void present(const Frame& frame) override;
    std::string outputFailure() const override;

  private:
    // How much text may be held back: some pages, far more than a report of 255 planets.
    static constexpr std::size_t heldRoom = 64 * 1024;

    void writeHeld();

    int outputFd_;
    PlainTranscript transcript_;
    std::string destination_;
    FirstWriteError writeError_;
    std::string held_;
};

}  // namespace vqr
