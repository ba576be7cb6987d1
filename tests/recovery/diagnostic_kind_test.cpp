/*
 * Checks that diagnosticKindOf picks out 52, 53, 76 and 6 and gives the other tested numbers the
 * unknown-error kind.
 */
#include "recovery/diagnostic_kind.h"

#include <gtest/gtest.h>

namespace vqr {
namespace {

TEST(DiagnosticKindTest, ChoosesTheKindByErrorNumber) {
    struct Case {
        int errorNumber;
        DiagnosticKind kind;
    };
    // The neighbours 51, 54, 75 and 77 would expose a range test where exact numbers are needed,
    // and -53 would expose a comparison that ignores the sign.
    const Case cases[] = {
        {52, DiagnosticKind::MissingFile},  {53, DiagnosticKind::MissingFile},
        {76, DiagnosticKind::InvalidPath},  {6, DiagnosticKind::LeagueTooBig},
        {5, DiagnosticKind::UnknownError},  {7, DiagnosticKind::UnknownError},
        {11, DiagnosticKind::UnknownError}, {51, DiagnosticKind::UnknownError},
        {54, DiagnosticKind::UnknownError}, {55, DiagnosticKind::UnknownError},
        {57, DiagnosticKind::UnknownError}, {62, DiagnosticKind::UnknownError},
        {75, DiagnosticKind::UnknownError}, {77, DiagnosticKind::UnknownError},
        {0, DiagnosticKind::UnknownError},  {-53, DiagnosticKind::UnknownError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errorNumber);
        EXPECT_EQ(diagnosticKindOf(c.errorNumber), c.kind);
    }
}

}  // namespace
}  // namespace vqr
