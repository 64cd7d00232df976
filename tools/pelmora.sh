#!/usr/bin/env bash
# Set-up, build, run and test in one place.
#   bash tools/pelmora.sh run    install what is missing, build, run Pelmora on the bundled data
#   bash tools/pelmora.sh test   install what is missing, build (Release, as the run command),
#                                run every test; then build
#                                the whole suite again with the address and undefined-behaviour
#                                sanitizers (build-asan/) and run every test there, replay every
#                                fuzz corpus and fuzz each target for 20 s (tools/fuzz.sh)
#   bash tools/pelmora.sh sanitize   only the sanitizer build and its tests
#   bash tools/pelmora.sh fuzz       only the corpus replay and the 20 s of fuzzing
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${PELMORA_BUILD_DIR:-$here/build}"
asan_build="${PELMORA_ASAN_BUILD_DIR:-$here/build-asan}"
jobs=$(nproc 2>/dev/null || echo 4)
# The run and test commands build in Release: the optimiser's flow warnings
# (format truncation, string overflows) appear only there, and warnings stop
# the build, so every CI run keeps the Release build clean.
build_type="${PELMORA_BUILD_TYPE:-Release}"

# Debian packages the build, the tests and the programs need.
packages=(cmake g++ make pkg-config qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-liberation2 xvfb xauth python3 python3-nmea2 chromium xdotool libx11-dev
          clang libclang-rt-14-dev)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them as root:  apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

configure_and_build() {
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE="$build_type" $(launcher) >/dev/null
  cmake --build "$build" -j "$jobs"
}

run_programs() {
  exec "$build/bin/pelmora"
}

# ccache, where it is installed, keeps rebuilds of the second build short.
launcher() {
  command -v ccache >/dev/null 2>&1 && echo "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache" || true
}

run_tests() {
  export QT_QPA_PLATFORM=offscreen TZ=UTC
  ctest --test-dir "$build" -j "$jobs" --output-on-failure
}

# Every test again with the sanitizers; a report fails its test at once and
# the run stops at the first failing test. Benchmarks are left out, and the
# build is optimised less and keeps only line tables (enough for the
# reports' stack traces), which shortens it. Warnings stop the normal build;
# here GCC's flow warnings (format truncation, uninitialised values) misfire
# under the sanitizers and the lower optimisation, so the build leaves them
# out and shows any other warning without stopping.
run_sanitizer_tests() {
  local started=$SECONDS
  echo "== sanitizer build ($asan_build)"
  cmake -S "$here" -B "$asan_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELMORA_SANITIZE=ON \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DPELMORA_BENCH=OFF -DPELMORA_WERROR=OFF \
        $(launcher) >/dev/null
  cmake --build "$asan_build" -j "$jobs"
  export QT_QPA_PLATFORM=offscreen TZ=UTC
  export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:check_initialization_order=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$here/tools/lsan.supp:print_suppressions=0"
  ctest --test-dir "$asan_build" -j "$jobs" --output-on-failure --stop-on-failure
  echo "== sanitizer build and tests: $(( SECONDS - started )) s"
}

run_fuzzing() {
  local started=$SECONDS
  echo "== fuzz targets: corpus replay, then 20 s each"
  bash "$here/tools/fuzz.sh" replay
  bash "$here/tools/fuzz.sh" run -t 20 -j "$jobs"
  echo "== fuzz build, replay and runs: $(( SECONDS - started )) s"
}

case "${1:-}" in
  run)  install_missing; configure_and_build; run_programs ;;
  test) install_missing; configure_and_build; run_tests; echo "== build and tests: $SECONDS s"
        run_sanitizer_tests; run_fuzzing ;;
  sanitize) install_missing; run_sanitizer_tests ;;
  fuzz) install_missing; run_fuzzing ;;
  *)    echo "usage: bash tools/pelmora.sh run|test|sanitize|fuzz" >&2; exit 2 ;;
esac
