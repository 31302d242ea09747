// Code compiled at run time and run by the tree interpreter: compile time
// and run time of a recursive script, a long loop and a growing text, and
// the time to compile a megabyte of text.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Exec.h"
#include "Files/Code/Code_Main.h"
#include "Files/Run/Run_Instance.h"
#include "bench/CodeBench.h"

namespace {

const char* const kFibText = "if (argument0 < 2) return argument0; return fib(argument0 - 1) + fib(argument0 - 2)";
const char* const kFibCall = "return fib(25)";
const char* const kLoop = "var i, s; s = 0; for (i = 0; i < 5000000; i += 1) s += i * 0.5; return s";
const char* const kText = "var t; t = \"\"; repeat (100000) t += \"ab\"; return string_length(t)";

// A game without code entries whose one script, fib, is text; the tree
// interpreter runs what is compiled.
bool Bench_LoadGame()
{
    return code_bench::LoadGame({{"fib", kFibText}}, true);
}

void Bench_Compile(benchmark::State& state, const char* text)
{
    if (!Bench_LoadGame()) {
        state.SkipWithError("the game did not load");
        return;
    }
    for (auto _ : state) {
        CCode code(text, false);
        if (!code.Compile("bench")) state.SkipWithError(LastCompileError);
    }
}

void Bench_Run(benchmark::State& state, const char* text)
{
    if (!Bench_LoadGame()) {
        state.SkipWithError("the game did not load");
        return;
    }
    CCode code(text, false);
    if (!code.Compile("bench")) {
        state.SkipWithError(LastCompileError);
        return;
    }
    CObjectInstance self(0.0f, 0.0f, 100001, 0, false);
    for (auto _ : state) {
        ScriptValue result;
        ScriptValue_SetUndefined(&result);
        if (!Code_Execute(&self, &self, &code, &result)) state.SkipWithError(LastCompileError);
        benchmark::DoNotOptimize(result);
        ScriptValue_Free(&result);
    }
}

void BM_CompileFib(benchmark::State& state) { Bench_Compile(state, kFibText); }
void BM_RunFib25(benchmark::State& state) { Bench_Run(state, kFibCall); }
void BM_CompileLoop(benchmark::State& state) { Bench_Compile(state, kLoop); }
void BM_RunLoop5M(benchmark::State& state) { Bench_Run(state, kLoop); }
void BM_CompileText(benchmark::State& state) { Bench_Compile(state, kText); }
void BM_RunText100k(benchmark::State& state) { Bench_Run(state, kText); }

void BM_Compile1MB(benchmark::State& state)
{
    std::string text;
    while (text.size() < (1u << 20)) text += "value = value + 1; label = \"word\" + string(value); ";
    Bench_Compile(state, text.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

} // namespace

BENCHMARK(BM_CompileFib);
BENCHMARK(BM_RunFib25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileLoop);
BENCHMARK(BM_RunLoop5M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileText);
BENCHMARK(BM_RunText100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compile1MB)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
