// Text forms of the data structures as the game uses them: an item is a
// 40-key map of strings and reals written to text and read back whenever it
// moves in or out of an inventory grid; save files hold grids of such texts.
// Each benchmark runs 10,000 write + read cycles; the time per cycle is the
// benchmark's time divided by 10,000 (or see the "per_cycle" counter).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "Files/Base/Value.h"
#include "Files/Support/Support_DsGrid.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Support/Support_DsTable.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr int kCycles = 10000;

ScriptValue DsTextBench_Text(const std::string& s)
{
    ScriptValue v;
    v.flags = 0;
    v.kind = KIND_STRING;
    v.str = const_cast<char*>(s.c_str());
    return v;
}

ScriptValue DsTextBench_Real(double d)
{
    ScriptValue v;
    v.flags = 0;
    ScriptValue_SetReal(&v, d);
    return v;
}

// The item form: 40 keys, every third value a text (names, affix ids), the
// rest reals (stats, rolls, sockets).
void DsTextBench_FillItem(CDS_HashMap& item)
{
    for (int i = 0; i < 40; ++i) {
        const std::string key = "item_field_" + std::to_string(i);
        ScriptValue k = DsTextBench_Text(key);
        if (i % 3 == 0) {
            const std::string text = "affix_" + std::to_string(i * 37) + "_of_the_bear";
            ScriptValue v = DsTextBench_Text(text);
            item.Add(&k, &v);
        } else {
            ScriptValue v = DsTextBench_Real(i * 1.25 + 0.1);
            item.Add(&k, &v);
        }
    }
}

void BM_MapItemWriteRead(benchmark::State& state)
{
    CDS_HashMap item;
    DsTextBench_FillItem(item);
    CDS_HashMap copy;
    size_t chars = 0;
    for (auto _ : state) {
        for (int c = 0; c < kCycles; ++c) {
            char* text = item.WriteText();
            copy.ReadText(text);
            chars = std::strlen(text);
            MemoryManager_Free(text);
        }
        benchmark::DoNotOptimize(copy.Size());
    }
    state.counters["per_cycle"] =
        benchmark::Counter(double(state.iterations()) * kCycles, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["text_chars"] = double(chars);
}
BENCHMARK(BM_MapItemWriteRead)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_GridOfStringsWriteRead(benchmark::State& state)
{
    CDS_Grid grid;
    grid.Reset(100, 100);
    for (int x = 0; x < 100; ++x) {
        for (int y = 0; y < 100; ++y) {
            const std::string text = "1:6974656D5F6669656C645F30:" + std::to_string(x * 100 + y);
            ScriptValue v = DsTextBench_Text(text);
            DSGrid_SetCell(&grid, x, y, &v);
        }
    }
    CDS_Grid copy;
    size_t chars = 0;
    for (auto _ : state) {
        for (int c = 0; c < kCycles; ++c) {
            char* text = grid.WriteText();
            copy.ReadText(text, false);
            chars = std::strlen(text);
            MemoryManager_Free(text);
        }
        benchmark::DoNotOptimize(copy.m_width);
    }
    state.counters["per_cycle"] =
        benchmark::Counter(double(state.iterations()) * kCycles, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["text_chars"] = double(chars);
}
BENCHMARK(BM_GridOfStringsWriteRead)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

BENCHMARK_MAIN();
