#!/usr/bin/env bash
# Checks the built libraries against the dependency shape the build states: no library may
# use a symbol defined in a project library it does not link (directly or through the
# libraries it links). An upward call declared by hand, which the include roots cannot
# catch, fails here.
#
# Usage: check_layers.sh LIST, where each line of LIST is "library archive dependency...".
set -euo pipefail
export LC_ALL=C

list="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

declare -A archive deps
libs=()
while read -r name file rest; do
  [ -n "$name" ] || continue
  libs+=("$name")
  archive[$name]="$file"
  deps[$name]="$rest"
done <"$list"

# Strong definitions only: inline functions and template instances (weak, "W"/"V") are
# emitted wherever they are used and say nothing about who owns them.
for l in "${libs[@]}"; do
  nm -g --defined-only --format=posix "${archive[$l]}" 2>/dev/null |
    awk -v lib="$l" '$2 ~ /^[TDBR]$/ { print $1, lib }' >>"$work/owners"
  nm -g --undefined-only --format=posix "${archive[$l]}" 2>/dev/null |
    awk '$2 == "U" { print $1 }' | sort -u >"$work/uses.$l"
done
sort -u -k1,1 "$work/owners" >"$work/owners.sorted"

# The libraries each one may use: itself and everything it links, transitively.
reach() {
  local seen=" $1 " queue=("$1") l d
  while [ "${#queue[@]}" -gt 0 ]; do
    l="${queue[0]}"
    queue=("${queue[@]:1}")
    for d in ${deps[$l]:-}; do
      case "$seen" in *" $d "*) ;; *) seen+="$d "; queue+=("$d") ;; esac
    done
  done
  echo "$seen"
}

failed=0
for l in "${libs[@]}"; do
  allowed="$(reach "$l")"
  while read -r sym owner; do
    case "$allowed" in *" $owner "*) continue ;; esac
    echo "$l uses $(echo "$sym" | c++filt) of $owner, which it does not link" >&2
    failed=1
  done < <(join "$work/uses.$l" "$work/owners.sorted")
done
[ "$failed" -eq 0 ] && echo "${#libs[@]} libraries use only what they link"
exit "$failed"
