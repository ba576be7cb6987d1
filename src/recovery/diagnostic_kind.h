#pragma once

namespace vqr {

// The four explanations the error trap gives, chosen by the error number.
enum class DiagnosticKind { MissingFile, InvalidPath, LeagueTooBig, UnknownError };

// 52 and 53: MissingFile; 76: InvalidPath; 6: LeagueTooBig; every other number: UnknownError.
DiagnosticKind diagnosticKindOf(int errorNumber);

}  // namespace vqr
