#!/usr/bin/env bash
# Builds the libFuzzer targets and their seed corpora: the loader's (see
# Runner_Form_fuzz.cpp), the image readers' (see Image_Readers_fuzz.cpp),
# the text forms' and INI reader's (see DsText_fuzz.cpp), BMP loading's (see
# TBitmap_fuzz.cpp), the vector reader's (see Vector_Reader_fuzz.cpp), the
# networking wire side's (see Network_Wire_fuzz.cpp) and the debugger link's
# packets (see Debug_Packet_fuzz.cpp).
# Usage: tests/fuzz/build_fuzz.sh [build folder]
#
# The runner library is built by the project's own CMake files with clang and
# the fuzzer's instrumentation in <build folder>/runner; the fuzz target is
# then linked against it with the libraries the program links (taken from the
# program's link command in the Ninja build), so new dependencies of the runner need no change
# here.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="$(mkdir -p "${1:-$root/build-fuzz}" && cd "${1:-$root/build-fuzz}" && pwd)"
mkdir -p "$out/corpus"
sanitize="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer"
if [ ! -f "$out/runner/build.ninja" ]; then
  CCACHE_BASEDIR="$root" cmake -S "$root" -B "$out/runner" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$sanitize" -DCMAKE_CXX_FLAGS="$sanitize" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address" > /dev/null
fi
CCACHE_BASEDIR="$root" cmake --build "$out/runner" --target loomcraft -j "$(nproc)"
# Everything after "-o loomcraft" in the program's link command: the runner
# library and its dependencies, relative to the runner build folder.
link="$(ninja -C "$out/runner" -t commands loomcraft | tail -n 1)"
libraries="$(sed -e 's/^.* -o loomcraft //' -e 's/ && :$//' <<< "$link")"
cd "$out/runner"
# shellcheck disable=SC2086
clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address -I"$root" -I"$root/tests" \
  "$root/tests/fuzz/Runner_Form_fuzz.cpp" $libraries -o "$out/runner_form_fuzz"
clang++ -std=c++20 -O1 -g -I"$root" -I"$root/tests" "$root/tests/fuzz/Runner_Form_seeds.cpp" \
  "$root/tests/support/FormBuilder.cpp" -o "$out/runner_form_seeds"
"$out/runner_form_seeds" "$out/corpus"
# shellcheck disable=SC2086
clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address -I"$root" -I"$root/tests" \
  "$root/tests/fuzz/Image_Readers_fuzz.cpp" $libraries -o "$out/image_readers_fuzz"
clang++ -std=c++20 -O1 -g -I"$root" -I"$root/tests" "$root/tests/fuzz/Image_Readers_seeds.cpp" -lpng -ljpeg -lgif \
  -o "$out/image_readers_seeds"
mkdir -p "$out/corpus-images"
"$out/image_readers_seeds" "$out/corpus-images"
# shellcheck disable=SC2086
clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address -I"$root" -I"$root/tests" \
  "$root/tests/fuzz/DsText_fuzz.cpp" $libraries -o "$out/ds_text_fuzz"
clang++ -std=c++20 -O1 "$root/tests/fuzz/DsText_seeds.cpp" -o "$out/ds_text_seeds"
mkdir -p "$out/ds_text_corpus"
"$out/ds_text_seeds" "$out/ds_text_corpus"
# shellcheck disable=SC2086
clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address -I"$root" -I"$root/tests" \
  "$root/tests/fuzz/TBitmap_fuzz.cpp" $libraries -o "$out/tbitmap_fuzz"
clang++ -std=c++20 -O1 -g -I"$root/tests" "$root/tests/fuzz/TBitmap_seeds.cpp" -o "$out/tbitmap_seeds"
mkdir -p "$out/corpus-bmp"
"$out/tbitmap_seeds" "$out/corpus-bmp"
# shellcheck disable=SC2086
clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address -I"$root" -I"$root/tests" \
  "$root/tests/fuzz/Vector_Reader_fuzz.cpp" $libraries -o "$out/vector_reader_fuzz"
clang++ -std=c++20 -O1 -g -I"$root" -I"$root/tests" "$root/tests/fuzz/Vector_Reader_seeds.cpp" \
  "$root/tests/support/VectorData.cpp" -o "$out/vector_reader_seeds"
mkdir -p "$out/corpus-vector"
"$out/vector_reader_seeds" "$out/corpus-vector"
# shellcheck disable=SC2086
clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address -I"$root" -I"$root/tests" \
  "$root/tests/fuzz/Network_Wire_fuzz.cpp" $libraries -o "$out/network_wire_fuzz"
# Seeds: a framed packet in one read and split, a greeting, a handshake reply, a data datagram.
mkdir -p "$out/corpus-network"
printf '\x00\x0f\xde\xc0\xad\xde\x0c\x00\x00\x00\x03\x00\x00\x00abc' > "$out/corpus-network/framed"
printf '\x00\x05\xde\xc0\xad\xde\x0c\x07\x00\x00\x00\x03\x00\x00\x00a\x02bc' > "$out/corpus-network/split"
printf '\x01\x12ZQ:Vantor-Connect\x00' > "$out/corpus-network/greeting"
printf '\x12\x10\x51\x43\x4c\x4d\x01\x00\x01\x00\x10\x00\x00\x00\x00\x00\x00\x00' > "$out/corpus-network/reply"
printf '\x03\x0c\x00\x00\x00\x00\x01\x00\x00\x00\x05\x00\x00\x00' > "$out/corpus-network/datagram"
# shellcheck disable=SC2086
clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address -I"$root" -I"$root/tests" \
  "$root/tests/fuzz/Debug_Packet_fuzz.cpp" $libraries -o "$out/debug_packet_fuzz"
# Seeds: an empty batch, a list page request, a status request.
mkdir -p "$out/corpus-debug"
printf '\xde\xc0\x11\xbe\x2c\x00\x00\x00\x14\x00\x00\x00\x12\x00\x00\x00\x00\x00\x00\x00' > "$out/corpus-debug/batch"
printf '\xde\xc0\x11\xbe\x2c\x00\x00\x00\x20\x00\x00\x00\x0c\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x37\x00\x00\x00' > "$out/corpus-debug/pages"
printf '\xde\xc0\x11\xbe\x2c\x00\x00\x00\x18\x00\x00\x00\x01\x00\x00\x00\x05\x00\x00\x00\x03\x00\x00\x00' > "$out/corpus-debug/status"
echo "built $out/runner_form_fuzz; seeds in $out/corpus"
echo "built $out/image_readers_fuzz; seeds in $out/corpus-images"
echo "built $out/ds_text_fuzz; seeds in $out/ds_text_corpus"
echo "built $out/tbitmap_fuzz; seeds in $out/corpus-bmp"
echo "built $out/vector_reader_fuzz; seeds in $out/corpus-vector"
echo "built $out/network_wire_fuzz; seeds in $out/corpus-network"
echo "built $out/debug_packet_fuzz; seeds in $out/corpus-debug"
