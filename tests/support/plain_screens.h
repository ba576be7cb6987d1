#pragma once

#include <string>
#include <vector>

#include "support/pty_session.h"

namespace vqr::test {

// The screens the program writes as plain text when TERM is dumb, run as `options` say (TERM
// aside): one for each key wait, each its rows with trailing blanks cut. With its keys from a
// terminal, the plain-text mode goes through every key wait at once; the run must end with
// status 0 within ten seconds (else std::runtime_error).
std::vector<std::vector<std::string>> plainScreens(PtyOptions options);

}  // namespace vqr::test
