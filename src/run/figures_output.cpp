/*
 * Picks one document for the ended run, the standings or a JSON list of its failures, and writes
 * it in a single step. The status passed in is kept unless that write fails.
 */
#include "run/figures_output.h"

#include <cerrno>
#include <string>
#include <vector>

#include "bulletin/standings_csv.h"
#include "bulletin/standings_json.h"
#include "common/error_line.h"
#include "common/fd_io.h"
#include "common/system_reason.h"

namespace vqr {

namespace {

std::vector<StandingsFailure> failuresOf(const RunEnding& ending) {
    std::vector<StandingsFailure> failures;
    for (std::size_t n = 0; n < ending.causes.size(); ++n) {
        // A cause without a number of its own gets 0, so no cause is lost.
        const int number = n < ending.failureNumbers.size() ? ending.failureNumbers[n] : 0;
        failures.push_back({number, ending.causes[n]});
    }
    return failures;
}

}  // namespace

FiguresWritten writeFigures(ReportFormat format, const StandingsRecord& record,
                            const RunEnding& ending, const CalendarDate& today, int fd, int status,
                            std::FILE* errors) {
    // Both are needed: a good status alone does not prove that the record holds a whole report.
    const bool reportShown = status == exitAfterReport && record.complete();
    std::string document;
    if (reportShown) {
        document = format == ReportFormat::Json ? standingsJson(record.standings())
                                                : standingsCsv(record.standings());
    } else if (format == ReportFormat::Json) {
        document = failuresJson(today, record.standings().league, failuresOf(ending));
    } else {
        // CSV has no form for failures, so nothing is written and the status stays.
        return {status, false};
    }
    errno = 0;
    if (!writeAll(fd, document)) {
        // A failed write that left errno at 0 is reported as a general I/O error.
        const int error = errno != 0 ? errno : EIO;
        writeErrorLine(errors,
                       "the figures could not be written whole (" + systemReason(error) + ")");
        return {exitAfterFailure, false};
    }
    return {status, !reportShown};
}

}  // namespace vqr
