// Code compiled at run time and run by the tree interpreter: compile time
// and run time of a recursive script, a long loop and a growing text, and
// the time to compile a megabyte of text.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Exec.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Main.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Script/Script_Main.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "support/FormBuilder.h"

namespace {

const char* const kFibText = "if (argument0 < 2) return argument0; return fib(argument0 - 1) + fib(argument0 - 2)";
const char* const kFibCall = "return fib(25)";
const char* const kLoop = "var i, s; s = 0; for (i = 0; i < 5000000; i += 1) s += i * 0.5; return s";
const char* const kText = "var t; t = \"\"; repeat (100000) t += \"ab\"; return string_length(t)";

std::vector<uint8_t> g_Block;

void Bench_Fill(SCompiledGameInfo* info)
{
    info->data = g_Block.data();
    info->dataSize = static_cast<uint32_t>(g_Block.size());
}

// A game without code entries whose one script, fib, is text; the tree
// interpreter runs what is compiled.
bool Bench_LoadGame()
{
    static bool s_Loaded = false;
    if (s_Loaded) return true;
    g_Headless = true;
    g_CompiledAhead = false;
    g_UseTreeInterpreter = true;
    Constant_RegisterBuiltins();
    BuiltInVariable_Init();
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    b.SetOptions(FormOptions{});
    b.AddListChunk("SCPT").AddSlot().Str("fib").Str(kFibText);
    g_Block = b.Build();
    Code_SetCompiledGameFill(Bench_Fill);
    RunnerLoadGame();
    if (g_pGameFileBuffer == nullptr) {
        std::fprintf(stderr, "no game loaded\n");
        return false;
    }
    ReadHeaderChunks(g_pGameFileBuffer, g_GameFileLength);
    if (!LoadGameData()) {
        std::fprintf(stderr, "game data: %s\n", GameData_DamageText());
        return false;
    }
    s_Loaded = Script_Prepare();
    if (!s_Loaded) std::fprintf(stderr, "%s\n", error_last != nullptr ? error_last : "");
    return s_Loaded;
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
