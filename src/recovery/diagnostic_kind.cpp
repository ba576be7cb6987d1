/*
 * Sorts error numbers into the explanations of the error trap; only a missing file or an invalid
 * path leads diagnoseFailure to offer the companion.
 */
#include "recovery/diagnostic_kind.h"

#include "common/failure.h"

namespace vqr {

DiagnosticKind diagnosticKindOf(int errorNumber) {
    switch (errorNumber) {
        case err::BadFileNameOrNumber:
        case err::FileNotFound:
            return DiagnosticKind::MissingFile;
        case err::PathNotFound:
            return DiagnosticKind::InvalidPath;
        case err::Overflow:
            return DiagnosticKind::LeagueTooBig;
        default:
            return DiagnosticKind::UnknownError;
    }
}

}  // namespace vqr
