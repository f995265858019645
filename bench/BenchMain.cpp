// main() of every benchmark program: runs the registered benchmarks quietly and prints the
// figure lines of Figures.h.

#include "Figures.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace zibbench {

namespace {

// Being a function-local static, the vector is built on its first call, so addFigure() can run
// from any file's static initialisers before main().
std::vector<Figure> &figures()
{
    static std::vector<Figure> all;
    return all;
}

struct Measure
{
    double realSeconds = 0; // per iteration
    std::map<std::string, double> counters;
};

class Collector : public benchmark::BenchmarkReporter
{
public:
    std::map<std::string, Measure> measures;

    // Returning true lets the runs go ahead; the usual context header is not printed.
    bool ReportContext(const Context &) override { return true; }

    // Each run that succeeds is stored under its full name. A second run with the same name
    // replaces the first, and failed runs only go to stderr.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred) {
                std::fprintf(stderr, "%s: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
                continue;
            }
            std::fprintf(stderr, "run %s\n", run.benchmark_name().c_str());
            Measure m;
            // Guards against division by zero when a run reports no iterations.
            const double iterations = run.iterations > 0 ? double(run.iterations) : 1.0;
            m.realSeconds = run.real_accumulated_time / iterations;
            for (const auto &c : run.counters)
                m.counters[c.first] = c.second.value;
            // The key is the full run name, for example "BM_StiffStrings/iterations:1", and
            // Figure::run must match it exactly.
            measures[run.benchmark_name()] = m;
        }
    }
};

// Converts seconds to the figure's unit; 0.0025 s in "ms" gives 2.5. Any other unit string leaves
// the value in seconds.
double inUnit(double seconds, const std::string &unit)
{
    if (unit == "ns")
        return seconds * 1e9;
    if (unit == "us")
        return seconds * 1e6;
    if (unit == "ms")
        return seconds * 1e3;
    return seconds;
}

// An empty counter asks for the time per iteration, converted to unit. A named counter is returned
// as it was stored, with no conversion. Returns false when the run or the counter is absent.
bool value(const Collector &c, const std::string &run, const std::string &counter,
           const std::string &unit, double *out)
{
    const auto it = c.measures.find(run);
    if (it == c.measures.end())
        return false;
    if (counter.empty()) {
        *out = inUnit(it->second.realSeconds, unit);
        return true;
    }
    const auto ct = it->second.counters.find(counter);
    if (ct == it->second.counters.end())
        return false;
    *out = ct->second;
    return true;
}

} // namespace

bool addFigure(const std::string &label, const std::string &run, const std::string &unit,
               const std::string &counter, const std::string &anchorLabel,
               const std::string &anchorRun, const std::string &anchorCounter)
{
    figures().push_back({label, run, unit, counter, anchorLabel, anchorRun, anchorCounter});
    return true;
}

} // namespace zibbench

int main(int argc, char **argv)
{
    using namespace zibbench;
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    int missing = 0;
    for (const Figure &f : figures()) {
        double ours = 0;
        // A figure whose run gave no measure is skipped and counted, and the exit code then
        // reports the failure.
        if (!value(collector, f.run, f.counter, f.unit, &ours)) {
            std::fprintf(stderr, "no measure for %s (%s)\n", f.label.c_str(), f.run.c_str());
            ++missing;
            continue;
        }
        std::printf("%s: %.4g %s", f.label.c_str(), ours, f.unit.c_str());
        double anchor = 0;
        if (!f.anchorLabel.empty()) {
            // A ratio is printed only when the anchor is positive; for example, 2.5 ms against 200
            // ms prints ratio 0.0125.
            if (value(collector, f.anchorRun, f.anchorCounter, f.unit, &anchor) && anchor > 0)
                std::printf("; %s: %.4g %s; ratio %.3f", f.anchorLabel.c_str(), anchor,
                            f.unit.c_str(), ours / anchor);
            else if (value(collector, f.anchorRun, f.anchorCounter, f.unit, &anchor) && anchor == 0)
                // A count the anchor keeps at zero: no ratio.
                std::printf("; %s: 0 %s; ratio -", f.anchorLabel.c_str(), f.unit.c_str());
            else
                std::printf("; %s: unavailable", f.anchorLabel.c_str());
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    benchmark::Shutdown();
    // The exit code is nonzero if any figure lacked its measure.
    return missing == 0 ? 0 : 1;
}
