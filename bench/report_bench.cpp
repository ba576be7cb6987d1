#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "run/run_context.h"
#include "run/run_driver.h"
#include "support/memory_records.h"
#include "support/scripted_backend.h"

namespace vqr {
namespace {

std::string planetLine(int i, const std::string& figure) {
    std::string id = std::to_string(i);
    id.insert(0, 3 - id.size(), ' ');
    std::string name = "Planet number " + std::to_string(i);
    name.resize(StandingsLine::nameLength, ' ');
    std::string field = figure;
    field.insert(0, 9 - field.size(), ' ');
    return " " + id + " *" + name + field;
}

// The worst case for the lookups: 255 planets, each of the other three lists in the reverse of
// the NetWorth order, so planet i stands at record 256 - i there.
test::MemoryRecords worstCaseLeague() {
    std::vector<std::string> netWorth, regions, score, perRealm;
    for (int i = 1; i <= maxPlanets; ++i) {
        netWorth.push_back(planetLine(i, std::to_string(1000000 + 37 * i)));
        regions.insert(regions.begin(), planetLine(i, std::to_string(100 + i)));
        score.insert(score.begin(), planetLine(i, std::to_string(50000 + 11 * i)));
        perRealm.insert(perRealm.begin(), planetLine(i, std::to_string(40000 + 3 * i)));
    }
    return test::MemoryRecords::fromLines(netWorth, regions, score, perRealm);
}

// The report phase of one run, as the run driver calls it, on a console whose backend keeps
// nothing: the totals pass, every planet's cross-reference and row (with the six page waits), the
// summary figures and block. Each time on a fresh run context, as a run has, made untimed.
void BM_WholeReport(benchmark::State& state) {
    test::MemoryRecords records = worstCaseLeague();
    test::ScriptedBackend backend;
    test::FixedClock clock;
    Console console(backend, backend, clock, &backend);
    console.selectTextMode();
    std::unique_ptr<RunContext> run;
    for (auto _ : state) {
        state.PauseTiming();
        run = std::make_unique<RunContext>();
        state.ResumeTiming();
        drawLeagueReport(*run, records, console);
        benchmark::DoNotOptimize(console.screen().at(14, 1));
        console.moveCursor(1, 1);
    }
}
BENCHMARK(BM_WholeReport)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vqr
