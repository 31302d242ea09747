#!/usr/bin/env bash
# Byte code, the tree interpreter and Lua 5.4 side by side on the same work
# (see bench/code_bytecode.cpp and bench/code_lua.lua). Installs lua5.4 with
# apt when it is missing, builds the benchmark in build/ and prints each
# task's time and the ratios to Lua (above 1: slower than Lua).
# Usage: bench/code_vs_lua.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if ! command -v lua5.4 > /dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq lua5.4
fi
"$root/build.sh" build > /dev/null
cmake --build "$root/build" --target bench_code_bytecode > /dev/null
ours="$(mktemp)"
trap 'rm -f "$ours"' EXIT
"$root/build/bench_code_bytecode" --benchmark_format=csv 2> /dev/null > "$ours"
lua="$(lua5.4 "$root/bench/code_lua.lua")"
python3 - "$ours" "$lua" <<'PY'
import csv, sys
times = {}
for row in csv.reader(open(sys.argv[1])):
    if len(row) < 4 or not row[0].startswith("BM_"):
        continue
    name, mode = row[0][3:].split("/")[:2]
    # CPU time in ms, as Lua's os.clock measures.
    times[(name, "tree" if mode == "1" else "byte code")] = float(row[3])
lua = {}
for line in sys.argv[2].splitlines():
    name, ms = line.split()
    lua[name] = float(ms)
print(f"{'task':10} {'byte code ms':>13} {'tree ms':>10} {'Lua 5.4 ms':>11} {'byte code/Lua':>14} {'tree/Lua':>9}")
for name in ("Fib30", "Loop50M", "Map1M"):
    b, t, l = times.get((name, "byte code")), times.get((name, "tree")), lua.get(name)
    print(f"{name:10} {b:13.1f} {t:10.1f} {l:11.1f} {b / l:14.2f} {t / l:9.2f}")
PY
