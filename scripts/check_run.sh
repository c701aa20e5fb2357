#!/usr/bin/env bash
# The README's first command as a new user meets it: `setup.sh run` on this checkout, under a
# virtual X server and on a new program folder, until Zarn's main window maps; then Zarn is
# ended. Fails when the build fails or Zarn exits before its window shows.
#
# usage: check_run.sh   (after `setup.sh install`, which brings the X server)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
home="$(mktemp -d)"
log="$(mktemp)"
trap 'rm -rf "$home" "$log"' EXIT

start=$(date +%s)
status=0
ZARN_HOME="$home" xvfb-run -a -s "-screen 0 1366x768x24" bash -c '
  bash "$1/scripts/setup.sh" run & pid=$!
  # setup.sh becomes Zarn once the programs are built, so the same process owns the window.
  while kill -0 "$pid" 2>/dev/null; do
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
      if [ "$(xdotool getwindowname "$w")" != "" ]; then
        echo "window mapped: $(xdotool getwindowname "$w")"
        kill "$pid"; wait "$pid" 2>/dev/null || true
        exit 0
      fi
    done
    sleep 1
  done
  wait "$pid"; echo "setup.sh run ended with $? before a window showed"; exit 1
' _ "$root" >"$log" 2>&1 || status=$?
seconds=$(( $(date +%s) - start ))
if [ "$status" -ne 0 ]; then
  tail -n 60 "$log"
  echo "setup.sh run: Zarn's window did not show (after ${seconds} s)" >&2
  exit 1
fi
echo "setup.sh run: $(grep '^window mapped' "$log" | tail -n 1) after ${seconds} s"
