#!/usr/bin/env bash
# Builds the libFuzzer target of the data-structure text forms and the INI
# reader (see DsText_fuzz.cpp) and its seed corpus, with the other fuzz
# targets: they share one instrumented build of the runner, linked with every
# library the program links.
# Usage: tests/fuzz/build_ds_text_fuzz.sh [build folder, default build-fuzz]
# Run:   build-fuzz/ds_text_fuzz -max_total_time=600 build-fuzz/ds_text_corpus
set -euo pipefail
exec "$(dirname "${BASH_SOURCE[0]}")/build_fuzz.sh" "$@"
