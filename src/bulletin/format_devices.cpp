/*
 * Builds the two ends of the console for a report format: keys read from standard input, and a
 * sink that takes the screens. The sinks that write share one choice of descriptor, the output
 * file's or standard output's.
 */
#include "bulletin/format_devices.h"

#include "bulletin/ansi_bulletin.h"
#include "bulletin/bulletin_sink.h"
#include "bulletin/html_bulletin.h"
#include "bulletin/unshown_sink.h"
#include "common/fd_io.h"
#include "common/user_locale.h"
#include "plain/plain_keys.h"
#include "plain/plain_sink.h"

namespace vqr {

ConsoleDevices formatDevices(ReportFormat format, const OutputFile* file, Clock& clock) {
    const int outputFd = file != nullptr ? file->fd() : standardOutputFd;
    const std::string destination = file != nullptr ? file->targetPath() : "standard output";
    ConsoleDevices devices;
    devices.keys = std::make_unique<PlainKeys>(standardInputFd, isTerminal(standardInputFd));
    // Captures the descriptor by value because the sink keeps this function after the call
    // returns; the output file must stay open as long as the sink writes.
    const auto output = [outputFd](std::string_view bytes) { return writeAll(outputFd, bytes); };
    switch (format) {
        case ReportFormat::Text:
            devices.screen = std::make_unique<PlainSink>(outputFd, localeWantsAscii(), destination);
            break;
        case ReportFormat::Ansi: {
            // The descriptor decides, not whether `file` is null: an output file that is a
            // terminal gets the terminal form, and redirected standard output the file form.
            const AnsiTarget target =
                isTerminal(outputFd) ? AnsiTarget::Terminal : AnsiTarget::File;
            devices.screen = std::make_unique<BulletinSink>(
                std::make_unique<AnsiBulletin>(target, localeWantsAscii()), clock, output,
                file != nullptr ? destination : "");
            break;
        }
        case ReportFormat::Html:
            // The destination is left empty for standard output, so a failure message then names
            // no place.
            devices.screen =
                std::make_unique<BulletinSink>(std::make_unique<HtmlBulletin>(), clock, output,
                                               file != nullptr ? destination : "");
            break;
        case ReportFormat::Json:
        case ReportFormat::Csv:
            // The figures are written once the run has ended; its screens are not shown.
            devices.screen = std::make_unique<UnshownSink>();
            break;
    }
    return devices;
}

}  // namespace vqr
