/*
 * Copies argv without the program's name; an argc of 0 gives an empty list.
 */
#include "run/program_arguments.h"

namespace vqr {

std::vector<std::string> programArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

}  // namespace vqr
