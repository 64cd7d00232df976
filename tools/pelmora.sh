#!/usr/bin/env bash
# Set-up, build, run and test in one place.
#   bash tools/pelmora.sh run    install what is missing, build, run Pelmora on the bundled data
#   bash tools/pelmora.sh test   install what is missing, build, run every test
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${PELMORA_BUILD_DIR:-$here/build}"
jobs=$(nproc 2>/dev/null || echo 4)

# Debian packages the build, the tests and the programs need.
packages=(cmake g++ make pkg-config qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-liberation2 xvfb xauth python3 python3-nmea2 chromium xdotool)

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
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j "$jobs"
}

run_programs() {
  local bin="$build/bin"
  if [ -x "$bin/pelmora" ]; then
    exec "$bin/pelmora"
  elif [ -x "$bin/halcrest" ]; then
    echo "Pelmora itself is not built yet; running the start banner Halcrest instead."
    exec "$bin/halcrest"
  else
    echo "Pelmora is not built yet; the libraries and tests are. Run: bash tools/pelmora.sh test"
  fi
}

run_tests() {
  export QT_QPA_PLATFORM=offscreen TZ=UTC
  ctest --test-dir "$build" -j "$jobs" --output-on-failure
}

case "${1:-}" in
  run)  install_missing; configure_and_build; run_programs ;;
  test) install_missing; configure_and_build; run_tests ;;
  *)    echo "usage: bash tools/pelmora.sh run|test" >&2; exit 2 ;;
esac
