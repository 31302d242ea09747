#!/usr/bin/env bash
# Builds the libFuzzer target of the data-structure text forms and the INI
# reader (see DsText_fuzz.cpp) and its seed corpus.
# Usage: tests/fuzz/build_ds_text_fuzz.sh [build folder, default build-fuzz]
# Run:   build-fuzz/ds_text_fuzz -max_total_time=600 build-fuzz/ds_text_corpus
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="${1:-$root/build-fuzz}"
mkdir -p "$out/ds_text_corpus" "$out/ds_text_obj"
cd "$root"
mapfile -t sources < <(find Platform Files Port Win32 -name '*.cpp' ! -path 'Win32/LoomcraftM.cpp' | sort)
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -I"$root" -I"$root/tests" $(pkg-config --cflags sdl2))
# Each source compiled once (in parallel), then linked with the target.
objects=()
for src in "${sources[@]}"; do
  obj="$out/ds_text_obj/$(echo "$src" | tr '/' '_').o"
  if [ ! -f "$obj" ] || [ "$src" -nt "$obj" ]; then
    clang++ "${flags[@]}" -fsanitize=fuzzer-no-link,address -c "$src" -o "$obj" &
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n; done
  fi
  objects+=("$obj")
done
wait
clang++ "${flags[@]}" -fsanitize=fuzzer,address "${objects[@]}" tests/fuzz/DsText_fuzz.cpp \
  $(pkg-config --libs sdl2) -lz -lGL -lpthread -o "$out/ds_text_fuzz"
clang++ -std=c++20 -O1 tests/fuzz/DsText_seeds.cpp -o "$out/ds_text_seeds"
"$out/ds_text_seeds" "$out/ds_text_corpus"
echo "built $out/ds_text_fuzz; seeds in $out/ds_text_corpus"
