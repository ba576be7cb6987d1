// Writes the program's arguments, as programArguments gives them, to ARGS.TXT in the current
// folder: one a line, in UTF-8, so that a test sees what a command line becomes.
#include <cstdio>
#include <string>

#include "run/program_arguments.h"

int main(int argc, char** argv) {
    std::FILE* out = std::fopen("ARGS.TXT", "wb");
    if (out == nullptr) {
        return 1;
    }
    for (const std::string& argument : vqr::programArguments(argc, argv)) {
        std::fprintf(out, "%s\n", argument.c_str());
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
