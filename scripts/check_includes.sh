#!/usr/bin/env bash
# Every source of the tests and benchmarks compiles on its own, with the flags of its target.
#
# The test run compiles the sources in batches, where a file sees whatever an earlier file of
# its batch included: a file that forgets an include still builds there, and fails only in the
# per-file build a developer uses. This check parses each file alone (-fsyntax-only: no code is
# generated) with the compile commands of a per-file configuration. The programs' own sources
# (src/, apps/) are compiled one by one by `setup.sh run`, which CI runs first on the same clone
# (scripts/check_run.sh); a header is parsed within every source that includes it.
#
# usage: check_includes.sh SOURCE_ROOT BUILD_DIR JOBS
#   BUILD_DIR is configured here (per-file, tests on) if it is not yet; only the precompiled
#   headers are built in it.
set -euo pipefail

root="$1"
build="$2"
jobs="${3:-$(nproc)}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARN_UNITY_BUILD=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -DNDEBUG" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
# The compile commands include the precompiled headers, so those are built first.
cmake --build "$build" -j "$jobs" --target zarn_pch_widgets zarn_pch_core_tests zarn_pch_widgets_tests

list="$build/include_check.txt"
python3 - "$root" "$build/compile_commands.json" >"$list" <<'PY'
import json, os, shlex, sys

root = os.path.realpath(sys.argv[1])
entries = json.load(open(sys.argv[2]))
# The tests' and benchmarks' sources (not the files the build generates).
for e in entries:
    src = os.path.realpath(e["file"])
    if os.path.relpath(src, root).split("/")[0] not in ("tests", "bench"):
        continue
    # The page-door snippets are written to be refused; their own tests check the refusal.
    if "/door_snippets/" in src:
        continue
    args = shlex.split(e["command"])
    out = args.index("-o")
    del args[out:out + 2]
    args.remove("-c")
    args.remove(e["file"])
    flags = " ".join(shlex.quote(a) for a in args) + " -fsyntax-only"
    print(flags + "\t" + src)
PY

check_one() {
  local flags file
  IFS=$'\t' read -r flags file <<<"$1"
  eval "$flags" '"$file"' 2>&1 || { echo "does not compile on its own: $file"; return 1; }
}
export -f check_one

sources=$(wc -l <"$list")
if ! tr '\n' '\0' <"$list" | xargs -0 -P "$jobs" -I{} bash -c 'check_one "$1"' _ {}; then
  echo "include check: a file above uses what it does not include" >&2
  exit 1
fi
echo "include check: the $sources sources of the tests and benchmarks compile on their own"
