// Costs of the value operations that compiled game code leans on most.
#include <benchmark/benchmark.h>

#include <cstring>

#include "Files/Base/RefArray.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Operators.h"

static const char kText32[] = "0123456789abcdef0123456789abcdef";

static void BM_CopyFreeReal(benchmark::State& state)
{
    ScriptValue src;
    ScriptValue_SetReal(&src, 3.5);
    for (auto _ : state) {
        ScriptValue dst;
        ScriptValue_Copy(&dst, &src);
        benchmark::DoNotOptimize(dst);
        ScriptValue_Free(&dst);
    }
}
BENCHMARK(BM_CopyFreeReal);

static void BM_CopyFreeString32(benchmark::State& state)
{
    ScriptValue src;
    ScriptValue_SetString(&src, kText32);
    for (auto _ : state) {
        ScriptValue dst;
        ScriptValue_Copy(&dst, &src);
        benchmark::DoNotOptimize(dst);
        ScriptValue_Free(&dst);
    }
    ScriptValue_Free(&src);
}
BENCHMARK(BM_CopyFreeString32);

static void BM_CopyFreeArrayRef(benchmark::State& state)
{
    ScriptValue src;
    ScriptValue_SetUndefined(&src);
    ScriptValue one;
    ScriptValue_SetReal(&one, 1.0);
    ScriptValue_Assign(&src, &one, 9);
    for (auto _ : state) {
        ScriptValue dst;
        ScriptValue_Copy(&dst, &src);
        benchmark::DoNotOptimize(dst);
        ScriptValue_Free(&dst);
    }
    ScriptValue_Free(&src);
}
BENCHMARK(BM_CopyFreeArrayRef);

static void BM_ConcatString32(benchmark::State& state)
{
    ScriptValue a, b;
    ScriptValue_SetString(&a, kText32);
    ScriptValue_SetString(&b, kText32);
    for (auto _ : state) {
        ScriptValue r;
        ScriptValue_Add(&r, &a, &b);
        benchmark::DoNotOptimize(r);
        ScriptValue_Free(&r);
    }
    ScriptValue_Free(&a);
    ScriptValue_Free(&b);
}
BENCHMARK(BM_ConcatString32);

// One million writes to a one-dimensional array that grows by one cell each
// time (a[i] = i for i = 0 .. 999999; the index wraps into further rows past
// 32000 columns, as flat indexes do).
static void BM_GrowingArrayMillionWrites(benchmark::State& state)
{
    for (auto _ : state) {
        ScriptValue a;
        ScriptValue_SetUndefined(&a);
        ScriptValue v;
        for (int i = 0; i < 1000000; ++i) {
            ScriptValue_SetReal(&v, i);
            ScriptValue_Assign(&a, &v, i);
        }
        benchmark::DoNotOptimize(a);
        ScriptValue_Free(&a);
    }
}
BENCHMARK(BM_GrowingArrayMillionWrites)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
