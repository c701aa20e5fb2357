#!/usr/bin/env bash
# Every source and every header compiles on its own, with the flags of its own target.
#
# The test run compiles the sources in batches, where a file sees whatever an earlier file of
# its batch included: a file that forgets an include still builds there, and fails only in the
# per-file build a developer (and `setup.sh run`) uses. This check parses each file alone
# (-fsyntax-only: no code is generated, so it costs a fraction of a build) with the compile
# commands of a per-file configuration; a header is parsed through a one-line file that
# includes it, with the flags of a source beside it.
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
cmake --build "$build" -j "$jobs" --target zarn_pch_core zarn_pch_widgets zarn_pch_core_tests zarn_pch_widgets_tests

list="$build/include_check.txt"
python3 - "$root" "$build/compile_commands.json" >"$list" <<'PY'
import json, os, shlex, sys

root = os.path.realpath(sys.argv[1])
entries = json.load(open(sys.argv[2]))
# Sources of the project (not the files the build generates), and the flags of each folder.
flags_of_folder = {}
for e in entries:
    src = os.path.realpath(e["file"])
    if os.path.relpath(src, root).split("/")[0] not in ("src", "apps", "tests", "bench"):
        continue
    args = shlex.split(e["command"])
    out = args.index("-o")
    del args[out:out + 2]
    args.remove("-c")
    args.remove(e["file"])
    flags = " ".join(shlex.quote(a) for a in args) + " -fsyntax-only"
    flags_of_folder.setdefault(os.path.dirname(src), flags)
    print("S\t" + flags + "\t" + src)
# A header takes the flags of a source in its own folder, else in the nearest folder above.
for top in ("src", "apps", "tests", "bench"):
    for folder, _, files in os.walk(os.path.join(root, top)):
        for name in sorted(files):
            if not name.endswith(".h"):
                continue
            f = folder
            while f not in flags_of_folder and f.startswith(root + "/"):
                f = os.path.dirname(f)
            if f in flags_of_folder:
                print("H\t" + flags_of_folder[f] + "\t" + os.path.join(folder, name))
PY

check_one() {
  local kind flags file
  IFS=$'\t' read -r kind flags file <<<"$1"
  if [ "$kind" = S ]; then
    eval "$flags" '"$file"' 2>&1 || { echo "does not compile on its own: $file"; return 1; }
  else
    printf '#include "%s"\n' "$file" | eval "$flags" -x c++ - 2>&1 ||
      { echo "does not compile on its own: $file"; return 1; }
  fi
}
export -f check_one

sources=$(grep -c '^S' "$list" || true)
headers=$(grep -c '^H' "$list" || true)
if ! tr '\n' '\0' <"$list" | xargs -0 -P "$jobs" -I{} bash -c 'check_one "$1"' _ {}; then
  echo "include check: a file above uses what it does not include" >&2
  exit 1
fi
echo "include check: $sources sources and $headers headers compile on their own"
