// The data structures against the standard containers doing the same work in
// the same run. Each benchmark is one whole workload; compare the times of a
// pair (ours / std) for the ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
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

} // namespace

BENCHMARK_MAIN();
