#pragma once

#include <cstdio>

#include "bulletin/report_format.h"
#include "bulletin/standings_record.h"
#include "common/clock.h"
#include "run/run_driver.h"

namespace vqr {

// What writing the figures of the program's runs out as data left.
struct FiguresWritten {
    int status = exitAfterReport;
    // Whether a document of failures was written whole: it replaces the output file as a report
    // does, although the program ends with 1.
    bool failureDocument = false;
};

// Once the program's runs have ended as `ending`, with `status` so far: writes to `fd`, in
// `format` (json or csv), the figures of the report that `record` kept; after failures, a JSON
// document of them (dated `today`), and nothing as CSV. A write that fails is said on `errors` and
// ends the program with 1.
FiguresWritten writeFigures(ReportFormat format, const StandingsRecord& record,
                            const RunEnding& ending, const CalendarDate& today, int fd, int status,
                            std::FILE* errors);

}  // namespace vqr
