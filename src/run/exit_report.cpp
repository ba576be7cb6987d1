#include "run/exit_report.h"

#include <cerrno>

#include "common/system_reason.h"

namespace vqr {

namespace {

// A cause may quote bytes of a league file or a path; only printable ASCII reaches the
// terminal, so that none of them acts on it as a control (in any character set).
std::string printable(std::string text) {
    for (char& c : text) {
        if (c < ' ' || c > '~') {
            c = '?';
        }
    }
    return text;
}

}  // namespace

int reportEnding(const RunEnding& ending, const std::string& outputFailure, std::FILE* errors) {
    int status = ending.status;
    for (const std::string& cause : ending.causes) {
        std::fprintf(errors, "vqrinfo: %s\n", printable(cause).c_str());
    }
    if (!outputFailure.empty()) {
        std::fprintf(errors, "vqrinfo: %s\n", printable(outputFailure).c_str());
        status = exitAfterFailure;
    }
    // Only a run that ends with 1 has anything to say, so a failure to say it changes nothing.
    std::fflush(errors);
    return status;
}

int checkedOutput(std::FILE* output, std::FILE* errors, int status) {
    errno = 0;
    if (std::fflush(output) == 0 && std::ferror(output) == 0) {
        return status;
    }
    const int error = errno;
    std::fprintf(errors, "vqrinfo: standard output could not be written (%s)\n",
                 error != 0 ? systemReason(error).c_str() : "a write error");
    return exitAfterFailure;
}

}  // namespace vqr
