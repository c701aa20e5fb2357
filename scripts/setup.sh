#!/usr/bin/env bash
# Installs what is missing on a Debian machine, builds the suite, then either starts Zarn
# on the shipped data folder (run: only the three programs are built) or runs the whole test
# suite headless (test: everything is built). `install` only installs what is missing (CI
# needs the virtual X server before it tries `run`).
set -euo pipefail

mode="${1:-run}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The test run builds in a folder of its own: its flags differ from a developer's build (below),
# and sharing one folder would rebuild everything each time the other command is used.
if [ "$mode" = test ]; then build="${ZARN_BUILD_DIR:-$root/build-test}"; else build="${ZARN_BUILD_DIR:-$root/build}"; fi
jobs="$(nproc)"

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
  qt6-base-dev libfontconfig-dev libqt6sql6-sqlite libsqlite3-dev qt6-qpa-plugins qt6-translations-l10n libxlsxwriter-dev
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
[ "$mode" = install ] && exit 0

# The test run builds everything from nothing (CI has no compiler cache) and only runs it:
# the sources are compiled in batches and without debug information, which together cut the
# build's processor time several times over. A developer's build (run) keeps per-file compiles
# for quick rebuilds and full debug information.
if [ "$mode" = test ]; then
  build_options=(-DZARN_UNITY_BUILD=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG")
else
  build_options=(-DZARN_UNITY_BUILD=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g -DNDEBUG")
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${build_options[@]}" >/dev/null

case "$mode" in
  run)
    # A new user waits for the programs alone, not for the tests and benchmarks.
    cmake --build "$build" -j "$jobs" --target Zarn Qivo Tolm
    exec "$build/apps/Zarn" "${@:2}"
    ;;
  test)
    cmake --build "$build" -j "$jobs"
    ZARN_JOBS="$jobs" bash "$root/scripts/check_odr.sh" "$build-odr"
    # The batches above hide a file that forgets an include (an earlier file of its batch
    # brought it): each source and header must also compile on its own.
    bash "$root/scripts/check_includes.sh" "$root" "$build-files" "$jobs"
    export QT_QPA_PLATFORM=offscreen
    # The readers face arbitrary files: fuzz the element-record reader, the drawing-file
    # readers (the editor's and the companions'), the template files, GBK text files, INI
    # files, the main-material list and the database scripts for a bounded time each under
    # the address and undefined-behaviour sanitizers. The project's libraries are instrumented for
    # coverage too (ZARN_FUZZ_ONLY), so the figures printed are the readers' own. Line tables
    # are all the sanitizers need for the file and line of each frame of a report.
    fuzz="$build-fuzz"
    CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz" -G Ninja -DZARN_FUZZ_ONLY=ON \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARN_UNITY_BUILD=ON \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG -gline-tables-only" \
      -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined" >/dev/null
    cmake --build "$fuzz" -j "$jobs"
    # Seeds: the hand-written ones, and every shipped template and frame (data/**.mx), as
    # records (the count byte first) and as a one-page drawing.
    records_corpus="$(mktemp -d)"
    drawings_corpus="$(mktemp -d)"
    cp "$root"/fuzz/corpus/* "$records_corpus"/
    cp "$root"/fuzz/corpus_drawings/* "$drawings_corpus"/
    seed=0
    while IFS= read -r -d '' mx; do
      count="$(LC_ALL=C awk -F, 'NR == 1 { print $11 + 0; exit }' "$mx")"
      [ "${count:-0}" -ge 1 ] || continue
      seed=$((seed + 1))
      { printf "\\$(printf '%03o' $(( (count - 1) % 64 )))"; cat "$mx"; } >"$records_corpus/mx$seed"
      { printf '0,1,0,3,,10,"3000"\r\n"Zarn",%d,0,0,0,0\r\n0,%d,\r\n' "$count" "$count"; cat "$mx"; } \
        >"$drawings_corpus/mx$seed.tz"
    done < <(find "$root/data" -name '*.mx' -print0)
    # The other readers of outside files start from the files of their kind that ship.
    templates_corpus="$(mktemp -d)"
    texts_corpus="$(mktemp -d)"
    ini_corpus="$(mktemp -d)"
    list_corpus="$(mktemp -d)"
    sql_corpus="$(mktemp -d)"
    n=0
    while IFS= read -r -d '' f; do n=$((n + 1)); cp "$f" "$templates_corpus/t$n.mx"; done < <(find "$root/data" -name '*.mx' -print0)
    while IFS= read -r -d '' f; do n=$((n + 1)); cp "$f" "$texts_corpus/t$n.txt"; done < <(find "$root/data" -name '*.txt' -print0)
    # The scripts in pieces: small inputs run many times faster than whole scripts.
    while IFS= read -r -d '' f; do n=$((n + 1)); split -b 2048 "$f" "$sql_corpus/s$n."; done < <(find "$root/data" -name '*.sql' -print0)
    cp "$root"/fuzz/corpus_ini/* "$ini_corpus"/
    cp "$root/data/图标/主材.txt" "$list_corpus"/
    cp "$root"/fuzz/corpus/* "$texts_corpus"/
    for target in element_records drawing_files template_files gbk_text ini_files main_material_list sql_scripts; do
      case "$target" in
        element_records) corpus="$records_corpus" ;;
        drawing_files) corpus="$drawings_corpus" ;;
        template_files) corpus="$templates_corpus" ;;
        gbk_text) corpus="$texts_corpus" ;;
        ini_files) corpus="$ini_corpus" ;;
        main_material_list) corpus="$list_corpus" ;;
        sql_scripts) corpus="$sql_corpus" ;;
      esac
      log="$fuzz/fuzz_$target.log"
      if ! "$fuzz/fuzz/fuzz_$target" -max_total_time="${ZARN_FUZZ_SECONDS:-30}" -max_len=65536 \
          -print_final_stats=1 "$corpus" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "fuzzing $target found a fault" >&2
        exit 1
      fi
      # Executions and coverage of the run.
      echo "fuzz_$target: $(grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE)' "$log" | tail -n 1)"
      grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" | sed "s/^/fuzz_$target: /"
    done
    rm -rf "$records_corpus" "$drawings_corpus" "$templates_corpus" "$texts_corpus" "$ini_corpus" "$list_corpus" "$sql_corpus"

    # Benchmarks run briefly so that they keep building and working; their figures are
    # read by people, not judged here.
    for b in "$build"/bench/*; do
      [ -x "$b" ] && [ -f "$b" ] || continue
      # Start-up is timed to the window mapped by an X server, as a user sees it.
      case "$b" in
      */startup_bench) xvfb-run -a -s "-screen 0 1366x768x24 -noreset" "$b" --benchmark_min_time=0.05 2>&1 | tail -n 20 ;;
      *) "$b" --benchmark_min_time=0.05 2>&1 | tail -n 20 ;;
      esac
    done

    # The test runner's summary closes the output.
    ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$jobs"
    ;;
  *)
    echo "usage: $0 run|test|install" >&2
    exit 2
    ;;
esac
