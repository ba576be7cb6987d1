#pragma once

#include "bulletin/output_file.h"
#include "bulletin/report_format.h"
#include "common/clock.h"
#include "console/console_devices.h"

namespace vqr {

// The console of a run that writes its report in `format` to `file`, or to standard output when
// that is null, even when standard output is a terminal (an ANSI bulletin is then shown in UTF-8,
// as a board's viewer would show it). The data formats show no screen. Keys come as in the
// plain-text mode: from standard input unless it is a terminal.
ConsoleDevices formatDevices(ReportFormat format, const OutputFile* file, Clock& clock);

}  // namespace vqr
