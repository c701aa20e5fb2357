#!/usr/bin/env bash
# Installs what is missing on a Debian machine, builds the suite, then either starts Zarn
# on the shipped data folder (run) or runs the whole test suite headless (test).
set -euo pipefail

mode="${1:-run}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZARN_BUILD_DIR:-$root/build}"
jobs="$(nproc)"

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
  qt6-base-dev libqt6sql6-sqlite qt6-qpa-plugins qt6-translations-l10n libxlsxwriter-dev
  libgtest-dev libbenchmark-dev
  fonts-noto-cjk fonts-arphic-ukai
  xvfb xdotool x11-apps imagemagick poppler-utils python3-openpyxl
)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"

case "$mode" in
  run)
    exec "$build/apps/Zarn" "${@:2}"
    ;;
  test)
    export QT_QPA_PLATFORM=offscreen
    # The element-record reader faces arbitrary files: fuzz it for a bounded time under
    # the address and undefined-behaviour sanitizers.
    fuzz="$build-fuzz"
    CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz" -G Ninja -DZARN_FUZZ_ONLY=ON \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined" >/dev/null
    cmake --build "$fuzz" -j "$jobs"
    corpus="$(mktemp -d)"
    cp "$root"/fuzz/corpus/* "$corpus"/
    if ! "$fuzz/fuzz/fuzz_element_records" -max_total_time="${ZARN_FUZZ_SECONDS:-60}" -max_len=4096 \
        "$corpus" >"$fuzz/fuzz.log" 2>&1; then
      tail -n 60 "$fuzz/fuzz.log"
      echo "fuzzing the element-record reader found a fault" >&2
      exit 1
    fi
    tail -n 1 "$fuzz/fuzz.log"
    rm -rf "$corpus"

    # Benchmarks run briefly so that they keep building and working; their figures are
    # read by people, not judged here.
    for b in "$build"/bench/*; do
      [ -x "$b" ] && [ -f "$b" ] || continue
      "$b" --benchmark_min_time=0.05 2>&1 | tail -n 20
    done

    # The test runner's summary closes the output.
    ctest --test-dir "$build" --output-on-failure -j "$jobs"
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
