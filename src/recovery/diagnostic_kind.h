#pragma once

namespace vqr {

// The four explanations the error trap gives, chosen by the error number.
enum class DiagnosticKind { MissingFile, InvalidPath, LeagueTooBig, UnknownError };

// err::BadFileNameOrNumber and err::FileNotFound: MissingFile; err::PathNotFound: InvalidPath;
// err::Overflow: LeagueTooBig; every other number: UnknownError.
DiagnosticKind diagnosticKindOf(int errorNumber);

}  // namespace vqr
