// Byte code beside the tree interpreter on the same units: a recursive
// fib(30), a 50,000,000-round loop summing i * 0.5, and 1,000,000 text-keyed
// inserts and lookups in a ds_map. bench/code_vs_lua.sh runs this with the
// same work in Lua 5.4 and prints the ratios.
#include <benchmark/benchmark.h>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Exec.h"
#include "Files/Code/Code_Main.h"
#include "Files/Run/Run_Instance.h"
#include "bench/CodeBench.h"

namespace {

const char* const kFibText = "if (argument0 < 2) return argument0; return fib(argument0 - 1) + fib(argument0 - 2)";
const char* const kFibCall = "return fib(30)";
const char* const kLoop = "var i, s; s = 0; for (i = 0; i < 50000000; i += 1) s += i * 0.5; return s";
const char* const kMap =
    "var m, i, s; m = ds_map_create(); for (i = 0; i < 1000000; i += 1) ds_map_add(m, \"k\" + string(i), i); "
    "s = 0; for (i = 0; i < 1000000; i += 1) s += ds_map_find_value(m, \"k\" + string(i)); "
    "ds_map_destroy(m); return s";

// Units are compiled once in byte-code mode, which keeps their trees as
// well; the mode flag then picks the interpreter for each run.
void Bench_Run(benchmark::State& state, const char* text, double expected)
{
    if (!code_bench::LoadGame({{"fib", kFibText}}, false)) {
        state.SkipWithError("the game did not load");
        return;
    }
    const bool tree = state.range(0) != 0;
    state.SetLabel(tree ? "tree" : "byte code");
    g_UseTreeInterpreter = false;
    CCode code(text, false);
    if (!code.Compile("bench")) {
        state.SkipWithError(LastCompileError);
        return;
    }
    CObjectInstance self(0.0f, 0.0f, 100001, 0, false);
    g_UseTreeInterpreter = tree;
    for (auto _ : state) {
        ScriptValue result;
        ScriptValue_SetUndefined(&result);
        if (!Code_Execute(&self, &self, &code, &result)) state.SkipWithError(LastCompileError);
        if (!result.IsReal() || result.real != expected) state.SkipWithError("wrong result");
        ScriptValue_Free(&result);
    }
    g_UseTreeInterpreter = false;
}

void BM_Fib30(benchmark::State& state) { Bench_Run(state, kFibCall, 832040.0); }
void BM_Loop50M(benchmark::State& state) { Bench_Run(state, kLoop, 0.5 * 49999999.0 * 50000000.0 / 2.0); }
void BM_Map1M(benchmark::State& state) { Bench_Run(state, kMap, 999999.0 * 1000000.0 / 2.0); }

} // namespace

// Argument 0: byte code, 1: tree interpreter.
BENCHMARK(BM_Fib30)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Loop50M)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Map1M)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
