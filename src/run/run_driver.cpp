#include "run/run_driver.h"

#include <memory>

#include "common/failure.h"
#include "run/run_context.h"

namespace vqr {

namespace {

void endProgram(RunContext&, Console& console) { console.restoreStartupMode(); }

void runSequence(RunContext&, Console& console) {
    console.clearScreen();
    console.selectTextMode();
    console.setColor(10);
    console.waitForKey();
}

}  // namespace

int startRun(RunServices& services) {
    Console& console = services.console;
    auto context = std::make_unique<RunContext>();
    console.setColor(15);
    console.clearScreen();
    context->trapArmed = true;
    try {
        runSequence(*context, console);
    } catch (const Failure& failure) {
        console.endLine();
        console.writeText(std::string(standardText(failure.number())));
        console.endLine();
    }
    endProgram(*context, console);
    return 0;
}

}  // namespace vqr
