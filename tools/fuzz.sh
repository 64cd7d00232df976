#!/usr/bin/env bash
# The libFuzzer targets of fuzz/, built with clang in their own build directory.
#   bash tools/fuzz.sh build                       configure and build every target
#   bash tools/fuzz.sh replay [target...]          run every input of the seed corpora once
#   bash tools/fuzz.sh run [-t S] [-n N] [-j J] [target...]
#                                                  fuzz each target for S seconds or N runs,
#                                                  whichever ends first (default 20 s), J targets
#                                                  at a time (default: all cores)
# Targets are named as in fuzz/CMakeLists.txt (airports, ini_reader, ...); none
# named means all. New inputs a run finds go to <build>/corpus/<target>/, a
# failing input to <build>/artifacts/<target>/ (add it to fuzz/corpus/<target>/
# once its fault is fixed); each run's output is <build>/logs/<target>.log.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${PELMORA_FUZZ_BUILD_DIR:-$here/build-fuzz}"
corpora="$here/fuzz/corpus"

all_targets() {
  sed -n 's/^pelmora_fuzz_target(\([a-z0-9_]*\).*/\1/p' "$here/fuzz/CMakeLists.txt"
}

# Warnings stay errors in the normal build (g++); clang's own extra warnings
# do not stop the fuzz build.
build_targets() {
  local launcher=()
  command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DPELMORA_FUZZ=ON -DPELMORA_BENCH=OFF \
        -DPELMORA_WERROR=OFF "${launcher[@]}" >/dev/null
  cmake --build "$build" --target pelmora_fuzz_targets -j "${PELMORA_JOBS:-$(nproc)}"
}

# Leaks of the process's one-time set-up are not per-input leaks; libFuzzer
# still checks every input for leaks of its own.
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Leaks of libraries that are not ours, as in the test runs (Qt's font set-up
# in the Tarnwick target).
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/tools/lsan.supp}"

# The targets keep their scratch files in a directory of their process under
# $TMPDIR. A fuzzer ends a timed run (or a crash) without the destructor that
# would remove it, so every fuzzer runs with $TMPDIR in a directory of this
# script (on the memory file system where there is one), removed when the
# script ends, however it ends.
scratch_root=
make_scratch_root() {
  local base=/tmp
  [ -d /dev/shm ] && [ -w /dev/shm ] && base=/dev/shm
  scratch_root=$(mktemp -d "$base/pelmora-fuzz-XXXXXX")
  trap 'rm -rf "$scratch_root"' EXIT
}

replay() {
  local failed=0
  for target in "$@"; do
    local seeds="$corpora/$target"
    if [ ! -d "$seeds" ] || [ -z "$(ls -A "$seeds")" ]; then
      echo "fuzz $target: no seed corpus in fuzz/corpus/$target" >&2
      failed=1
      continue
    fi
    local log="$build/logs/$target.replay.log"
    if find "$seeds" -type f -print0 | TMPDIR="$scratch_root" xargs -0 "$build/bin/fuzz_$target" >"$log" 2>&1; then
      echo "replay $target: $(find "$seeds" -type f | wc -l) inputs passed"
    else
      echo "replay $target: FAILED (log $log)" >&2
      tail -n 40 "$log" >&2
      failed=1
    fi
  done
  return $failed
}

run_one() {
  local target=$1
  shift
  local work="$build/corpus/$target" artifacts="$build/artifacts/$target/"
  mkdir -p "$work" "$artifacts"
  TMPDIR="$scratch_root" "$build/bin/fuzz_$target" "$@" -artifact_prefix="$artifacts" -print_final_stats=1 \
      "$work" "$corpora/$target" >"$build/logs/$target.log" 2>&1
}

summary() {
  local target=$1 log="$build/logs/$1.log"
  local runs rate
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n1)
  printf '%-22s %12s runs %10s exec/s\n' "$target" "${runs:-?}" "${rate:-?}"
}

run() {
  local limit=() jobs
  jobs=$(nproc)
  while [ $# -gt 0 ]; do
    case "$1" in
      -t) limit+=(-max_total_time="$2"); shift 2 ;;
      -n) limit+=(-runs="$2"); shift 2 ;;
      -j) jobs=$2; shift 2 ;;
      *) break ;;
    esac
  done
  [ ${#limit[@]} -gt 0 ] || limit=(-max_total_time=20)
  [ $# -gt 0 ] || set -- $(all_targets)
  local pids=() names=() failed=0
  for target in "$@"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    run_one "$target" "${limit[@]}" &
    pids+=($!)
    names+=("$target")
  done
  for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
      summary "${names[$i]}"
    else
      echo "fuzz ${names[$i]}: FAILED (log $build/logs/${names[$i]}.log)" >&2
      grep -A30 -m1 -E 'ERROR|broken promise|runtime error' "$build/logs/${names[$i]}.log" >&2 || \
        tail -n 30 "$build/logs/${names[$i]}.log" >&2
      failed=1
    fi
  done
  return $failed
}

command=${1:-}
[ $# -gt 0 ] && shift
mkdir -p "$build/logs"
case "$command" in
  build)  build_targets ;;
  replay) build_targets >/dev/null; make_scratch_root; [ $# -gt 0 ] || set -- $(all_targets); replay "$@" ;;
  run)    build_targets >/dev/null; make_scratch_root; run "$@" ;;
  *)      echo "usage: bash tools/fuzz.sh build | replay [target...] | run [-t seconds] [-n runs] [-j jobs] [target...]" >&2
          exit 2 ;;
esac
