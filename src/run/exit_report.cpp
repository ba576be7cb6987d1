#include "run/exit_report.h"

#include <string>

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

int reportEnding(const RunEnding& ending, std::FILE* errors) {
    for (const std::string& cause : ending.causes) {
        std::fprintf(errors, "vqrinfo: %s\n", printable(cause).c_str());
    }
    return ending.status;
}

}  // namespace vqr
