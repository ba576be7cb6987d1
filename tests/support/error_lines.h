#pragma once

#include <string>
#include <string_view>

namespace vqr::test {

// What the program said on standard error, each line that goes on in the next (indented by two
// blanks) joined to it again with a blank, so that a test states each cause as one sentence.
std::string joinedErrorLines(std::string_view errors);

// The lines of `errors` that are wider than errorLineWidth, one a line; empty when none is.
std::string overlongErrorLines(std::string_view errors);

}  // namespace vqr::test
