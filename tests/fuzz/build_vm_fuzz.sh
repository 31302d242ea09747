#!/usr/bin/env bash
# Builds the libFuzzer target of the byte-code interpreter (see
# VM_ByteCode_fuzz.cpp) and its seed corpus. The runner is built by the
# project's own CMake files with clang, the fuzzer's instrumentation,
# AddressSanitizer and UndefinedBehaviorSanitizer (undefined behaviour is not
# recovered from) in <build folder>/runner.
# Usage: tests/fuzz/build_vm_fuzz.sh [build folder, default build-fuzz-vm]
#        (FUZZ_JOBS=<n> limits the parallel compile jobs; default: one per core)
# Run:   build-fuzz-vm/vm_bytecode_fuzz -max_total_time=600 build-fuzz-vm/corpus-vm
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="$(mkdir -p "${1:-$root/build-fuzz-vm}" && cd "${1:-$root/build-fuzz-vm}" && pwd)"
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
  "$root/tests/fuzz/VM_ByteCode_fuzz.cpp" "$root/tests/support/ByteCodeGame.cpp" \
  "$root/tests/support/FormBuilder.cpp" "$root/tests/support/RoomFixture.cpp" \
  "$root/tests/support/InstanceTestUtil.cpp" $libraries -o "$out/vm_bytecode_fuzz"
mkdir -p "$out/corpus-vm"
LOOMCRAFT_FUZZ_SEEDS="$out/corpus-vm" "$out/vm_bytecode_fuzz"
echo "built $out/vm_bytecode_fuzz; seeds in $out/corpus-vm"
