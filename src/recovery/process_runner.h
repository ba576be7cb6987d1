#pragma once

#include <string>
#include <vector>

namespace vqr {

// Starts another program and waits for it to end; its exit status is not examined.
class ProcessRunner {
  public:
    virtual ~ProcessRunner() = default;
    // Runs `program` (a path) with `arguments` after its own name, in the program's own
    // environment. Failure 7 when the system has too little memory to start it, failure 5 when
    // it cannot be started for any other reason.
    virtual void run(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

// The real runner: a child process, waited for, with SIGINT and SIGQUIT ignored by this
// program meanwhile (the child keeps their default handling), as system() does.
class PosixProcessRunner : public ProcessRunner {
  public:
    void run(const std::string& program, const std::vector<std::string>& arguments) override;
};

}  // namespace vqr
