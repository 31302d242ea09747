// The data structures against the standard containers doing the same work in
// the same run. Each benchmark is one whole workload; after the run the
// program prints, for each pair, the ratio of the medians (ours / std) of
// the CPU times. Three repetitions unless --benchmark_repetitions says else.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <queue>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "Files/Base/Value.h"
#include "Files/Support/Support_DsGrid.h"
#include "Files/Support/Support_DsList.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Support/Support_DsPriority.h"
#include "Files/Support/Support_DsTable.h"

namespace {

constexpr int kMapKeys = 1000000;
constexpr int kWalkKeys = 10000;
constexpr int kSortCount = 100000;
constexpr int kGridReads = 10000000;
constexpr int kPriorityCount = 100000;

const std::vector<std::string>& StringKeys()
{
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        k.reserve(kMapKeys);
        for (int i = 0; i < kMapKeys; ++i) k.push_back("item_" + std::to_string(int64_t(i) * 7919 % 10000019));
        return k;
    }();
    return keys;
}

const std::vector<double>& RealKeys()
{
    static const std::vector<double> keys = [] {
        std::vector<double> k;
        std::mt19937_64 rng(5);
        std::uniform_real_distribution<double> d(-1e6, 1e6);
        for (int i = 0; i < kMapKeys; ++i) k.push_back(d(rng));
        return k;
    }();
    return keys;
}

ScriptValue Text(const std::string& s)
{
    ScriptValue v;
    v.flags = 0;
    v.kind = KIND_STRING;
    v.str = const_cast<char*>(s.c_str());
    return v;
}

ScriptValue Real(double d)
{
    ScriptValue v;
    v.flags = 0;
    ScriptValue_SetReal(&v, d);
    return v;
}

// ---- Map: 1,000,000 adds, then 1,000,000 finds --------------------------------------

void BM_DsMap_StringKeys(benchmark::State& state)
{
    const auto& keys = StringKeys();
    for (auto _ : state) {
        CDS_HashMap m;   // 4096 buckets
        for (int i = 0; i < kMapKeys; ++i) {
            ScriptValue k = Text(keys[size_t(i)]), v = Real(i);
            m.Add(&k, &v);
        }
        double sum = 0;
        for (int i = 0; i < kMapKeys; ++i) {
            ScriptValue k = Text(keys[size_t(i)]);
            sum += m.Find(&k)->value.real;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_DsMap_StringKeys)->Unit(benchmark::kMillisecond);

void BM_StdUnorderedMap_StringKeys(benchmark::State& state)
{
    const auto& keys = StringKeys();
    for (auto _ : state) {
        std::unordered_map<std::string, double> m;
        for (int i = 0; i < kMapKeys; ++i) m.emplace(keys[size_t(i)], double(i));
        double sum = 0;
        for (int i = 0; i < kMapKeys; ++i) sum += m.find(keys[size_t(i)])->second;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_StdUnorderedMap_StringKeys)->Unit(benchmark::kMillisecond);

void BM_DsMap_RealKeys(benchmark::State& state)
{
    const auto& keys = RealKeys();
    for (auto _ : state) {
        CDS_HashMap m;
        for (int i = 0; i < kMapKeys; ++i) {
            ScriptValue k = Real(keys[size_t(i)]), v = Real(i);
            m.Add(&k, &v);
        }
        double sum = 0;
        for (int i = 0; i < kMapKeys; ++i) {
            ScriptValue k = Real(keys[size_t(i)]);
            sum += m.Find(&k)->value.real;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_DsMap_RealKeys)->Unit(benchmark::kMillisecond);

void BM_StdUnorderedMap_RealKeys(benchmark::State& state)
{
    const auto& keys = RealKeys();
    for (auto _ : state) {
        std::unordered_map<double, double> m;
        for (int i = 0; i < kMapKeys; ++i) m.emplace(keys[size_t(i)], double(i));
        double sum = 0;
        for (int i = 0; i < kMapKeys; ++i) sum += m.find(keys[size_t(i)])->second;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_StdUnorderedMap_RealKeys)->Unit(benchmark::kMillisecond);

// ---- find_first / find_next over 10,000 keys -------------------------------------------

void FillWalkMap(CDS_HashMap& m)
{
    const auto& keys = StringKeys();
    for (int i = 0; i < kWalkKeys; ++i) {
        ScriptValue k = Text(keys[size_t(i)]), v = Real(i);
        m.Add(&k, &v);
    }
}

void BM_DsMap_FindNextWalk(benchmark::State& state)
{
    CDS_HashMap m;
    FillWalkMap(m);
    for (auto _ : state) {
        int n = 0;
        for (const ScriptValue* k = m.FindFirst(); k != nullptr; k = m.FindNext(k)) ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_DsMap_FindNextWalk)->Unit(benchmark::kMicrosecond);

// The same walk as a lookup that starts again from the first entry each call.
void BM_DsMap_FindNextWalkRestarting(benchmark::State& state)
{
    CDS_HashMap m;
    FillWalkMap(m);
    for (auto _ : state) {
        int n = 0;
        const ScriptValue* key = m.FindFirst();
        while (key != nullptr) {
            ++n;
            SHashNode* node = m.FirstNode();
            while (node != nullptr && !(node->entry.key.kind == key->kind && std::strcmp(node->entry.key.str, key->str) == 0)) {
                node = m.NextNode(node);
            }
            node = node ? m.NextNode(node) : nullptr;
            key = node ? &node->entry.key : nullptr;
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_DsMap_FindNextWalkRestarting)->Unit(benchmark::kMicrosecond);

void BM_StdUnorderedMap_Walk(benchmark::State& state)
{
    const auto& keys = StringKeys();
    std::unordered_map<std::string, double> m;
    for (int i = 0; i < kWalkKeys; ++i) m.emplace(keys[size_t(i)], double(i));
    for (auto _ : state) {
        int n = 0;
        for (auto& e : m) n += e.second > -1;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_StdUnorderedMap_Walk)->Unit(benchmark::kMicrosecond);

// A walk that, like find_next, finds the current key before stepping on.
void BM_StdUnorderedMap_WalkByKey(benchmark::State& state)
{
    const auto& keys = StringKeys();
    std::unordered_map<std::string, double> m;
    for (int i = 0; i < kWalkKeys; ++i) m.emplace(keys[size_t(i)], double(i));
    for (auto _ : state) {
        int n = 0;
        auto it = m.begin();
        while (it != m.end()) {
            ++n;
            it = std::next(m.find(it->first));
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_StdUnorderedMap_WalkByKey)->Unit(benchmark::kMicrosecond);

// ---- Sorting 100,000 reals ------------------------------------------------------------

const std::vector<double>& SortInput()
{
    static const std::vector<double> values = [] {
        std::vector<double> v;
        std::mt19937_64 rng(9);
        std::uniform_real_distribution<double> d(-1e5, 1e5);
        for (int i = 0; i < kSortCount; ++i) v.push_back(d(rng));
        return v;
    }();
    return values;
}

void BM_DsList_SortReals(benchmark::State& state)
{
    const auto& input = SortInput();
    for (auto _ : state) {
        state.PauseTiming();
        CDS_List l;
        for (double d : input) {
            ScriptValue v = Real(d);
            l.Add(&v);
        }
        state.ResumeTiming();
        l.Sort(true);
        benchmark::DoNotOptimize(l.At(0)->real);
    }
}
BENCHMARK(BM_DsList_SortReals)->Unit(benchmark::kMillisecond);

void BM_StdStableSort_Reals(benchmark::State& state)
{
    const auto& input = SortInput();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<double> v = input;
        state.ResumeTiming();
        std::stable_sort(v.begin(), v.end());
        benchmark::DoNotOptimize(v[0]);
    }
}
BENCHMARK(BM_StdStableSort_Reals)->Unit(benchmark::kMillisecond);

// ---- 10,000,000 checked grid reads ------------------------------------------------------

void BM_DsGrid_CheckedReads(benchmark::State& state)
{
    DsTable_ResetAll();
    const int32_t id = DsGrid_Create(100, 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            ScriptValue v = Real(x + y);
            DsGrid_SetValue(id, x, y, &v);
        }
    }
    for (auto _ : state) {
        double sum = 0;
        for (int r = 0; r < kGridReads / 10000; ++r) {
            for (int32_t y = 0; y < 100; ++y) {
                for (int32_t x = 0; x < 100; ++x) {
                    ScriptValue copy;
                    ScriptValue_Copy(&copy, DsGrid_CellAddress(id, x, y));
                    sum += copy.real;
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    DsTable_ResetAll();
}
BENCHMARK(BM_DsGrid_CheckedReads)->Unit(benchmark::kMillisecond);

void BM_StdVector_CheckedReads(benchmark::State& state)
{
    std::vector<double> cells(100 * 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) cells[size_t(x + y * 100)] = x + y;
    }
    for (auto _ : state) {
        double sum = 0;
        for (int r = 0; r < kGridReads / 10000; ++r) {
            for (int y = 0; y < 100; ++y) {
                for (int x = 0; x < 100; ++x) sum += cells.at(size_t(x + y * 100));
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_StdVector_CheckedReads)->Unit(benchmark::kMillisecond);

// ---- Priority queue: 100,000 adds, then delete_min until empty ------------------------

const std::vector<double>& Priorities()
{
    static const std::vector<double> values = [] {
        std::vector<double> v;
        std::mt19937_64 rng(13);
        std::uniform_int_distribution<int> d(0, 1000000);
        for (int i = 0; i < kPriorityCount; ++i) v.push_back(d(rng));
        return v;
    }();
    return values;
}

void BM_DsPriority_AddDeleteMin(benchmark::State& state)
{
    const auto& priorities = Priorities();
    for (auto _ : state) {
        CDS_Priority q;
        for (int i = 0; i < kPriorityCount; ++i) {
            ScriptValue v = Real(i), p = Real(priorities[size_t(i)]);
            q.Add(&v, &p);
        }
        double sum = 0;
        ScriptValue out;
        while (q.Size() > 0) {
            q.DeleteMin(&out);
            sum += out.real;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_DsPriority_AddDeleteMin)->Unit(benchmark::kMillisecond);

void BM_StdPriorityQueue_AddDeleteMin(benchmark::State& state)
{
    const auto& priorities = Priorities();
    using Pair = std::pair<double, int>;
    for (auto _ : state) {
        std::priority_queue<Pair, std::vector<Pair>, std::greater<Pair>> q;
        for (int i = 0; i < kPriorityCount; ++i) q.emplace(priorities[size_t(i)], i);
        double sum = 0;
        while (!q.empty()) {
            sum += q.top().second;
            q.pop();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_StdPriorityQueue_AddDeleteMin)->Unit(benchmark::kMillisecond);

// ---- The shapes the game uses most -----------------------------------------------------

// A map of ~130 string keys (an item or a stat map) read by name every frame.
constexpr int kFrameKeys = 130;
constexpr int kFrames = 20000;

const std::vector<std::string>& FrameKeys()
{
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (int i = 0; i < kFrameKeys; ++i) k.push_back("stat_" + std::to_string(i * 37 % 1000));
        return k;
    }();
    return keys;
}

void BM_DsMap_FrameReads130(benchmark::State& state)
{
    const auto& keys = FrameKeys();
    CDS_HashMap m;
    std::vector<ScriptValue> names;
    for (int i = 0; i < kFrameKeys; ++i) {
        ScriptValue k = Text(keys[size_t(i)]), v = Real(i);
        m.Add(&k, &v);
        names.push_back(k);
    }
    for (auto _ : state) {
        double sum = 0;
        for (int f = 0; f < kFrames; ++f) {
            for (const ScriptValue& k : names) sum += m.Find(&k)->value.real;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_DsMap_FrameReads130)->Unit(benchmark::kMillisecond);

void BM_StdUnorderedMap_FrameReads130(benchmark::State& state)
{
    const auto& keys = FrameKeys();
    std::unordered_map<std::string, double> m;
    for (int i = 0; i < kFrameKeys; ++i) m.emplace(keys[size_t(i)], double(i));
    for (auto _ : state) {
        double sum = 0;
        for (int f = 0; f < kFrames; ++f) {
            for (const std::string& k : keys) sum += m.find(k)->second;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_StdUnorderedMap_FrameReads130)->Unit(benchmark::kMillisecond);

// The same map walked with find_first / find_next every frame.
void BM_DsMap_FrameWalk130(benchmark::State& state)
{
    const auto& keys = FrameKeys();
    CDS_HashMap m;
    for (int i = 0; i < kFrameKeys; ++i) {
        ScriptValue k = Text(keys[size_t(i)]), v = Real(i);
        m.Add(&k, &v);
    }
    for (auto _ : state) {
        int n = 0;
        for (int f = 0; f < kFrames; ++f) {
            for (const ScriptValue* k = m.FindFirst(); k != nullptr; k = m.FindNext(k)) ++n;
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_DsMap_FrameWalk130)->Unit(benchmark::kMillisecond);

void BM_StdUnorderedMap_FrameWalk130(benchmark::State& state)
{
    const auto& keys = FrameKeys();
    std::unordered_map<std::string, double> m;
    for (int i = 0; i < kFrameKeys; ++i) m.emplace(keys[size_t(i)], double(i));
    for (auto _ : state) {
        int n = 0;
        for (int f = 0; f < kFrames; ++f) {
            for (auto& e : m) n += e.second > -1;
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_StdUnorderedMap_FrameWalk130)->Unit(benchmark::kMillisecond);

// A 100x100 grid of reals read and written cell by cell.
constexpr int kGridPasses = 1000;

void BM_DsGrid_ReadWriteCells(benchmark::State& state)
{
    DsTable_ResetAll();
    const int32_t id = DsGrid_Create(100, 100);
    for (auto _ : state) {
        for (int r = 0; r < kGridPasses; ++r) {
            for (int32_t y = 0; y < 100; ++y) {
                for (int32_t x = 0; x < 100; ++x) {
                    ScriptValue v;
                    ScriptValue_Copy(&v, DsGrid_CellAddress(id, x, y));
                    v.real += 1.0;
                    DsGrid_SetValue(id, x, y, &v);
                }
            }
        }
        benchmark::DoNotOptimize(DsGrid_CellAddress(id, 0, 0)->real);
    }
    DsTable_ResetAll();
}
BENCHMARK(BM_DsGrid_ReadWriteCells)->Unit(benchmark::kMillisecond);

// The same work as a script does it: through the handlers ds_grid_get and
// ds_grid_set are bound to, the id and cell given as reals.
void BM_DsGrid_ScriptReadWriteCells(benchmark::State& state)
{
    DsTable_ResetAll();
    const int32_t id = DsGrid_Create(100, 100);
    ScriptValue args[4] = {Real(id), Real(0), Real(0), Real(0)};
    for (auto _ : state) {
        for (int r = 0; r < kGridPasses; ++r) {
            for (int32_t y = 0; y < 100; ++y) {
                args[2].real = y;
                for (int32_t x = 0; x < 100; ++x) {
                    args[1].real = x;
                    DsGrid_GetChecked(&args[3], nullptr, nullptr, 3, args);
                    args[3].real += 1.0;
                    DsGrid_SetChecked(nullptr, nullptr, nullptr, 4, args);
                }
            }
        }
        benchmark::DoNotOptimize(DsGrid_CellAddress(id, 0, 0)->real);
    }
    DsTable_ResetAll();
}
BENCHMARK(BM_DsGrid_ScriptReadWriteCells)->Unit(benchmark::kMillisecond);

void BM_StdVector_ReadWriteCells(benchmark::State& state)
{
    std::vector<double> cells(100 * 100);
    for (auto _ : state) {
        for (int r = 0; r < kGridPasses; ++r) {
            for (int y = 0; y < 100; ++y) {
                for (int x = 0; x < 100; ++x) cells.at(size_t(x + y * 100)) = cells.at(size_t(x + y * 100)) + 1.0;
            }
        }
        benchmark::DoNotOptimize(cells[0]);
    }
}
BENCHMARK(BM_StdVector_ReadWriteCells)->Unit(benchmark::kMillisecond);

// The checked reads again against a standard vector of the same 16-byte
// values read and copied the same way: what the checks themselves cost.
void BM_StdVectorOfValues_CheckedReads(benchmark::State& state)
{
    std::vector<ScriptValue> cells(100 * 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) cells[size_t(x + y * 100)] = Real(x + y);
    }
    for (auto _ : state) {
        double sum = 0;
        for (int r = 0; r < kGridReads / 10000; ++r) {
            for (int y = 0; y < 100; ++y) {
                for (int x = 0; x < 100; ++x) {
                    ScriptValue copy;
                    ScriptValue_Copy(&copy, &cells.at(size_t(x + y * 100)));
                    sum += copy.real;
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_StdVectorOfValues_CheckedReads)->Unit(benchmark::kMillisecond);

// A 20-entry priority queue rebuilt every step and emptied from the top.
constexpr int kSteps = 50000;
constexpr int kStepEntries = 20;

void BM_DsPriority_Rebuild20(benchmark::State& state)
{
    const auto& priorities = Priorities();
    CDS_Priority q;
    for (auto _ : state) {
        double sum = 0;
        for (int s = 0; s < kSteps; ++s) {
            q.Clear();
            for (int i = 0; i < kStepEntries; ++i) {
                ScriptValue v = Real(i), p = Real(priorities[size_t(s * 7 + i) % priorities.size()]);
                q.Add(&v, &p);
            }
            ScriptValue out;
            while (q.Size() > 0) {
                q.DeleteMax(&out);
                sum += out.real;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_DsPriority_Rebuild20)->Unit(benchmark::kMillisecond);

void BM_StdPriorityQueue_Rebuild20(benchmark::State& state)
{
    const auto& priorities = Priorities();
    using Pair = std::pair<double, int>;
    // Among equal priorities the earliest added comes first, as in ours.
    auto later = [](const Pair& a, const Pair& b) {
        return a.first < b.first || (a.first == b.first && a.second > b.second);
    };
    for (auto _ : state) {
        double sum = 0;
        for (int s = 0; s < kSteps; ++s) {
            std::priority_queue<Pair, std::vector<Pair>, decltype(later)> q(later);
            for (int i = 0; i < kStepEntries; ++i) q.emplace(priorities[size_t(s * 7 + i) % priorities.size()], i);
            while (!q.empty()) {
                sum += q.top().second;
                q.pop();
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_StdPriorityQueue_Rebuild20)->Unit(benchmark::kMillisecond);

// ---- Ratios ----------------------------------------------------------------------------

// Keeps the CPU time per iteration of every run, by benchmark, in nanoseconds.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const double ns = run.GetAdjustedCPUTime() * NanosecondsPer(run.time_unit);
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") m_median[name] = ns;
            } else {
                m_times[name].push_back(ns);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median of a benchmark's repetitions, or a negative number when it did not run.
    double Median(const std::string& name) const
    {
        if (auto it = m_median.find(name); it != m_median.end()) return it->second;
        auto it = m_times.find(name);
        if (it == m_times.end() || it->second.empty()) return -1;
        std::vector<double> t = it->second;
        std::sort(t.begin(), t.end());
        const size_t n = t.size();
        return n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
    }

private:
    static double NanosecondsPer(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kSecond: return 1e9;
        case benchmark::kMillisecond: return 1e6;
        case benchmark::kMicrosecond: return 1e3;
        default: return 1;
        }
    }

    std::map<std::string, double> m_median;
    std::map<std::string, std::vector<double>> m_times;
};

struct SRatioPair {
    const char* ours;
    const char* standard;
    const char* work;
};

constexpr SRatioPair kPairs[] = {
    {"BM_DsMap_StringKeys", "BM_StdUnorderedMap_StringKeys", "map add+find, 1,000,000 string keys"},
    {"BM_DsMap_RealKeys", "BM_StdUnorderedMap_RealKeys", "map add+find, 1,000,000 real keys"},
    {"BM_DsMap_FrameReads130", "BM_StdUnorderedMap_FrameReads130", "map of 130 string keys read by name"},
    {"BM_DsMap_FindNextWalk", "BM_StdUnorderedMap_Walk", "find_next walk, 10,000 keys"},
    {"BM_DsMap_FrameWalk130", "BM_StdUnorderedMap_FrameWalk130", "find_next walk, 130 keys"},
    {"BM_DsList_SortReals", "BM_StdStableSort_Reals", "list sort, 100,000 reals"},
    {"BM_DsGrid_CheckedReads", "BM_StdVector_CheckedReads", "10,000,000 checked grid reads (vector of reals)"},
    {"BM_DsGrid_CheckedReads", "BM_StdVectorOfValues_CheckedReads", "10,000,000 checked grid reads (vector of values)"},
    {"BM_DsGrid_ReadWriteCells", "BM_StdVector_ReadWriteCells", "100x100 grid of reals read and written by cell"},
    {"BM_DsGrid_ScriptReadWriteCells", "BM_StdVector_ReadWriteCells", "the same through the script handlers"},
    {"BM_DsPriority_AddDeleteMin", "BM_StdPriorityQueue_AddDeleteMin", "priority queue, 100,000 add + delete_min"},
    {"BM_DsPriority_Rebuild20", "BM_StdPriorityQueue_Rebuild20", "20-entry priority queue rebuilt every step"},
};

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    bool repetitionsGiven = false;
    for (int i = 1; i < argc; ++i) repetitionsGiven |= std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
    static char repetitions[] = "--benchmark_repetitions=3";
    static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    if (!repetitionsGiven) {
        args.push_back(repetitions);
        args.push_back(aggregatesOnly);
    }
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\n%-52s %14s %14s %8s\n", "work (medians of CPU time)", "ours", "std", "ours/std");
    for (const SRatioPair& p : kPairs) {
        const double ours = reporter.Median(p.ours), standard = reporter.Median(p.standard);
        if (ours < 0 || standard <= 0) continue;
        std::printf("%-52s %11.3f ms %11.3f ms %7.2fx\n", p.work, ours / 1e6, standard / 1e6, ours / standard);
    }
    return 0;
}
