// Measures the engine as a host drives it and prints, per case, nanoseconds per stereo sample, the
// real-time factor (seconds of audio per second of one core) and the cost relative to a reference
// chain built from JUCE's DSP module.
#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <map>

#include "BenchmarkCases.h"

namespace
{
constexpr double rates[] = { 44100.0, 48000.0, 96000.0 };
// The case index stored for reference runs. It lies outside 0...startupCase, so reference runs can
// share the results map with the engine cases.
constexpr int referenceCase = -1;

void runEngine (benchmark::State& state)
{
    // The arguments are (rate, case index). The engine is built and settled before the timed loop
    // starts.
    const auto rate = (double) state.range (0);
    bench::EngineCase engine (rate, (int) state.range (1));
    for (auto _ : state)
        engine.processNextBlock();
    // One item is one stereo sample frame, so each iteration counts blockSize items.
    state.SetItemsProcessed (state.iterations() * bench::blockSize);
}

void runReference (benchmark::State& state)
{
    bench::ReferenceChain chain ((double) state.range (0));
    for (auto _ : state)
        chain.processNextBlock();
    state.SetItemsProcessed (state.iterations() * bench::blockSize);
}

struct Result
{
    // The best time per stereo sample for one (rate, case). It stays 0 until the first run is
    // recorded.
    double nsPerSample = 0.0;
};

// Collects the runs and prints the summary table once all have run.
class TableReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);
        for (const auto& run : runs)
        {
            // Aggregate rows such as means over repetitions are skipped, and so are runs that
            // never iterated.
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const auto name = run.run_name.function_name;
            // The argument string is split on "/": "48000/3" gives rate 48000 and case 3.
            // Reference runs carry only the rate.
            const auto args = juce::StringArray::fromTokens (juce::String (run.run_name.args), "/", "");
            const auto rate = args[0].getIntValue();
            const auto caseIndex = name == "Reference" ? referenceCase : args[1].getIntValue();
            // Per-iteration CPU time in the run's unit, divided by that unit's multiplier to give
            // seconds. One iteration is one block.
            const auto seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier (run.time_unit);
            // With repetitions, the fastest: the machine's load only ever adds time.
            const auto nsPerSample = seconds * 1.0e9 / bench::blockSize;
            auto& result = results[{ rate, caseIndex }];
            // Zero marks an empty entry, so the first run is stored as it is and later ones keep
            // the minimum.
            result.nsPerSample = result.nsPerSample > 0.0 ? std::min (result.nsPerSample, nsPerSample) : nsPerSample;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        auto& out = GetOutputStream();
        out << "\n| case | rate | ns per stereo sample | real-time factor | cost vs. JUCE reference |\n";
        out << "|---|---|---|---|---|\n";
        std::map<int, std::vector<double>> factors;
        for (const auto& [key, result] : results)
        {
            const auto [rate, caseIndex] = key;
            if (caseIndex == referenceCase)
                continue;
            // A rate with no reference entry reads as 0 and prints "-" in the cost column.
            const auto reference = results[{ rate, referenceCase }].nsPerSample;
            // Seconds of audio per second of CPU. At 20 ns per sample and 48000 Hz, this is 1e9 /
            // (20 × 48000) ≈ 1042x.
            const auto factor = 1.0e9 / (result.nsPerSample * rate);
            factors[rate].push_back (factor);
            out << "| " << bench::caseName (caseIndex) << " | " << rate << " | "
                << juce::String (result.nsPerSample, 1) << " | " << juce::roundToInt (factor) << "x | "
                << (reference > 0.0 ? juce::String (result.nsPerSample / reference, 2) : juce::String ("-")) << " |\n";
        }
        // Reference rows follow all engine rows, with a cost of 1.00 by definition.
        for (const auto& [key, result] : results)
            if (key.second == referenceCase)
                out << "| JUCE reference | " << key.first << " | " << juce::String (result.nsPerSample, 1) << " | "
                    << juce::roundToInt (1.0e9 / (result.nsPerSample * key.first)) << "x | 1.00 |\n";

        for (auto& [rate, list] : factors)
        {
            std::sort (list.begin(), list.end());
            const auto middle = list.size() / 2;
            // For an even count the median is the mean of the two middle values, so 16 cases give
            // the mean of list[7] and list[8].
            const auto median = list.size() % 2 != 0 ? list[middle] : 0.5 * (list[middle - 1] + list[middle]);
            out << "\n" << rate << " Hz: slowest " << juce::roundToInt (list.front()) << "x, median "
                << juce::roundToInt (median) << "x real time";
        }
        out << "\n";
    }

private:
    std::map<std::pair<int, int>, Result> results;
};
} // namespace

int main (int argc, char** argv)
{
    // Keeps JUCE initialised for the whole run, which covers creating every processor.
    juce::ScopedJuceInitialiser_GUI juce;

    for (auto rate : rates)
    {
        // Each rate gets 16 engine benchmarks, the 15 distortion cases plus startupCase, and one
        // reference.
        for (int caseIndex = 0; caseIndex <= bench::startupCase; ++caseIndex)
            benchmark::RegisterBenchmark ("Engine", runEngine)->Args ({ (int64_t) rate, caseIndex })->Unit (benchmark::kMicrosecond);
        benchmark::RegisterBenchmark ("Reference", runReference)->Args ({ (int64_t) rate })->Unit (benchmark::kMicrosecond);
    }

    // Initialize parses the benchmark library's flags first. The loop then offers each remaining
    // argument to buildFromOption, which may change sampleLoopBuild before any case is
    // constructed.
    benchmark::Initialize (&argc, argv);
    for (int i = 1; i < argc; ++i)
        instructionset::buildFromOption (argv[i], bench::sampleLoopBuild);

    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
