#!/usr/bin/env bash
# Builds the loader's libFuzzer target and its seed corpus (see
# Runner_Form_fuzz.cpp). Usage: tests/fuzz/build_fuzz.sh [build folder]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="${1:-$root/build-fuzz}"
mkdir -p "$out/corpus"
cd "$root"
mapfile -t sources < <(find Platform Files Port Win32 -name '*.cpp' ! -path 'Win32/LoomcraftM.cpp' | sort)
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -I"$root" -I"$root/tests")
clang++ "${flags[@]}" -fsanitize=fuzzer,address "${sources[@]}" tests/fuzz/Runner_Form_fuzz.cpp \
  $(pkg-config --cflags --libs sdl2) -lpthread -o "$out/runner_form_fuzz"
clang++ "${flags[@]}" tests/fuzz/Runner_Form_seeds.cpp tests/support/FormBuilder.cpp -o "$out/runner_form_seeds"
"$out/runner_form_seeds" "$out/corpus"
echo "built $out/runner_form_fuzz; seeds in $out/corpus"
