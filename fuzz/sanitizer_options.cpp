// UndefinedBehaviorSanitizer goes on after a report by default; a fuzz run must stop there so the
// input is kept as a finding. The runtime looks this hook up by name.
extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}
