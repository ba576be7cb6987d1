/*
 * Writes what went wrong to the error stream and settles the exit status, which a failed output
 * turns into exitAfterFailure whatever it was before.
 */
#include "run/exit_report.h"

#include <cerrno>

#include "common/error_line.h"
#include "common/system_reason.h"

namespace vqr {

int reportEnding(const RunEnding& ending, const std::string& outputFailure, std::FILE* errors) {
    int status = ending.status;
    for (std::size_t n = 0; n < ending.causes.size(); ++n) {
        writeErrorLine(errors, ending.causes[n]);
        // The companion list may be shorter than the causes, and an empty entry means there is
        // nothing to add for that cause.
        if (n < ending.companionFailures.size() && !ending.companionFailures[n].empty()) {
            writeErrorLine(errors, ending.companionFailures[n]);
        }
    }
    if (!outputFailure.empty()) {
        writeErrorLine(errors, outputFailure);
        status = exitAfterFailure;
    }
    // Only a run that ends with 1 has anything to say, so a failure to say it changes nothing.
    std::fflush(errors);
    return status;
}

int checkedOutput(std::FILE* output, std::FILE* errors, int status) {
    // Cleared because an earlier write may have failed: the flush can then succeed with only
    // ferror set, and a stale errno would name a wrong reason.
    errno = 0;
    if (std::fflush(output) == 0 && std::ferror(output) == 0) {
        return status;
    }
    const int error = errno;
    writeErrorLine(errors, "standard output could not be written (" +
                               (error != 0 ? systemReason(error) : "a write error") + ")");
    return exitAfterFailure;
}

}  // namespace vqr
