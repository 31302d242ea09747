#!/usr/bin/env bash
# Builds the libFuzzer targets of the script compiler's front phases (see
# Code_Compiler_fuzz.cpp) and of the byte-code interpreter (see
# VM_ByteCode_fuzz.cpp) and their seed corpora. The runner is built by the
# project's own CMake files with clang, the fuzzer's instrumentation,
# AddressSanitizer and UndefinedBehaviorSanitizer (undefined behaviour is
# not recovered from) in <build folder>/runner.
# Usage: tests/fuzz/build_code_fuzz.sh [build folder, default build-fuzz-code]
#        (FUZZ_JOBS=<n> limits the parallel compile jobs; default: one per core)
# Run:   build-fuzz-code/code_compiler_fuzz -max_total_time=600 build-fuzz-code/corpus-code
#        build-fuzz-code/vm_bytecode_fuzz -max_total_time=600 -max_len=65536 build-fuzz-code/corpus-vm
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="$(mkdir -p "${1:-$root/build-fuzz-code}" && cd "${1:-$root/build-fuzz-code}" && pwd)"
sanitize="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
if [ ! -f "$out/runner/build.ninja" ]; then
  CCACHE_BASEDIR="$root" cmake -S "$root" -B "$out/runner" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$sanitize" -DCMAKE_CXX_FLAGS="$sanitize" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" > /dev/null
fi
CCACHE_BASEDIR="$root" cmake --build "$out/runner" --target loomcraft -j "${FUZZ_JOBS:-$(nproc)}"
# Everything after "-o loomcraft" in the program's link command: the runner
# library and its dependencies, relative to the runner build folder.
link="$(ninja -C "$out/runner" -t commands loomcraft | tail -n 1)"
libraries="$(sed -e 's/^.* -o loomcraft //' -e 's/ && :$//' <<< "$link")"
cd "$out/runner"
# shellcheck disable=SC2086
clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined \
  -fno-sanitize-recover=undefined -I"$root" -I"$root/tests" \
  "$root/tests/fuzz/Code_Compiler_fuzz.cpp" $libraries -o "$out/code_compiler_fuzz"
mkdir -p "$out/corpus-code"
seed=0
while IFS= read -r line; do
  printf '%b' "$line" > "$out/corpus-code/seed$seed"
  seed=$((seed + 1))
done <<'SEEDS'
a = 1; b := a + 2 * 3 div 4 mod 5
if a then b = 1 else { c[1, 2] = "t" + 'u' }
var i, j; for (i = 0; i < 10; i += 1) { j |= i << 2; continue }
switch x { case 1: y = $1F; break; case "s": default: exit }
with (other) { global.g = -~!1; self.h ^= 2 }
do { repeat 3 z -= .5 } until z <= 0 or z xor w && !v
return fuzz_two(1, fuzz_any()) + abs(-1) // note\n/* block */
globalvar gv; gv = (1 + 2).x.y[0]
SEEDS
# shellcheck disable=SC2086
clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined \
  -fno-sanitize-recover=undefined -I"$root" -I"$root/tests" \
  "$root/tests/fuzz/VM_ByteCode_fuzz.cpp" "$root/tests/support/ByteCodeGame.cpp" \
  "$root/tests/support/FormBuilder.cpp" "$root/tests/support/RoomFixture.cpp" \
  "$root/tests/support/InstanceTestUtil.cpp" $libraries -o "$out/vm_bytecode_fuzz"
# The byte-code target writes its own seeds (generator output and a game).
mkdir -p "$out/corpus-vm"
LOOMCRAFT_FUZZ_SEEDS="$out/corpus-vm" "$out/vm_bytecode_fuzz"
echo "built $out/code_compiler_fuzz; seeds in $out/corpus-code"
echo "built $out/vm_bytecode_fuzz; seeds in $out/corpus-vm"
