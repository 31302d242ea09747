#!/usr/bin/env bash
# Loomcraft build script.
#   ./build.sh test         install missing packages, configure, build, run the tests
#   ./build.sh run [args]   install missing packages, configure, build, run the program
#   ./build.sh build        install missing packages, configure, build
#   ./build.sh sanitize     the test mode in build-sanitize/, built with AddressSanitizer and
#                           UndefinedBehaviorSanitizer: leaks reported, undefined behaviour halts
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$root"

packages=(libsdl2-dev libopenal-dev libalut-dev libvorbisidec-dev libogg-dev libvorbis-dev
  libgif-dev libjson-c-dev libzip-dev zipcmp zipmerge ziptool libbox2d-dev
  libcurl4-openssl-dev libmpg123-dev libfreetype-dev libpng-dev libjpeg62-turbo-dev
  zlib1g-dev libgl-dev libgl1-mesa-dev libegl-dev libgl1-mesa-dri xvfb xauth
  ccache ninja-build cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev clang
  fonts-dejavu-core)

install_packages() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
}

build_dir="${LOOMCRAFT_BUILD_DIR:-$root/build}"
configure_and_build() {
  export CCACHE_BASEDIR="$root"
  export CCACHE_NOHASHDIR=1
  if [ ! -f "$build_dir/build.ninja" ]; then
    cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
  fi
  cmake --build "$build_dir" -j "$(nproc)"
}

cmd="${1:-test}"
[ $# -gt 0 ] && shift
case "$cmd" in
  test)
    install_packages
    configure_and_build
    export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
    export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}" ALSOFT_LOGLEVEL="${ALSOFT_LOGLEVEL:-0}"
    cd "$build_dir"
    # Every test in one process (a shard per core), apart from those listed
    # in tests/own_process.txt; extra arguments go to the test program
    # (e.g. --gtest_filter=..., --gtest_shuffle).
    "$root/tests/run_tests.sh" "$build_dir/loomcraft_tests" "$@"
    ;;
  run)
    install_packages
    configure_and_build
    exec "$build_dir/loomcraft" "$@"
    ;;
  build)
    install_packages
    configure_and_build
    ;;
  sanitize)
    # Every test (and every program a test starts) runs instrumented. The
    # suppression file names only leaks inside third-party libraries.
    export LOOMCRAFT_BUILD_DIR="${LOOMCRAFT_BUILD_DIR:-$root/build-sanitize}"
    flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
    # SDL loads the GL libraries for each window and unloads them after the
    # last one: the blocks they keep for the whole process would then be
    # reported as leaks of a library no longer there. The instrumented
    # programs load them at start instead (through links named by each
    # library's own name, so the driver is found), which keeps them to the end.
    libdir="/usr/lib/$(c++ -print-multiarch)"
    kept="$LOOMCRAFT_BUILD_DIR/kept-libraries"
    mkdir -p "$kept"
    keep=""
    for lib in libEGL.so.1 libEGL_mesa.so.0 libGL.so.1 libGLX_mesa.so.0 libglapi.so.0 dri/swrast_dri.so; do
      [ -e "$libdir/$lib" ] || continue
      name="$(objdump -p "$libdir/$lib" | awk '$1 == "SONAME" { print $2 }')"
      name="${name:-$(basename "$lib")}"
      ln -sfn "$libdir/$lib" "$kept/$name"
      keep="$keep $kept/$name"
    done
    export CFLAGS="$flags" CXXFLAGS="$flags"
    export LDFLAGS="-fsanitize=address,undefined -Wl,-rpath,$kept -Wl,--no-as-needed$keep"
    cmake -S "$root" -B "$LOOMCRAFT_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
      -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" >/dev/null
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:detect_stack_use_after_return=0:strict_string_checks=0}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
    export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/sanitize/leaks.supp:print_suppressions=0}"
    exec "$root/build.sh" test "$@"
    ;;
  *)
    echo "usage: $0 test|run [args]|build|sanitize" >&2
    exit 2
    ;;
esac
