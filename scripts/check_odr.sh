#!/usr/bin/env bash
# Links Zarn, Qivo and Tolm once with link-time optimisation. Only then does the compiler see
# the classes of every library of a program at once, and so two different classes (or enums,
# or inline functions) of one name linked into one program: the ordinary build links them
# without a word and the program later reads one object as the other. Here such a pair stops
# the build (-Wodr, with link-time warnings as errors).
#
# Only the link matters, so the build is kept cheap: its own folder, no tests, sources in
# batches, -O1, no debug information.
#
# Usage: check_odr.sh [BUILD_FOLDER]   (default: build-odr beside the sources)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-odr}"
jobs="${ZARN_JOBS:-$(nproc)}"

# CMake's link-time optimisation for GCC also archives the libraries with gcc-ar, which keeps
# the objects' intermediate code readable to the final link.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZARN_BUILD_TESTS=OFF -DZARN_UNITY_BUILD=ON -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" \
  -DCMAKE_CXX_FLAGS="-Wodr" -DCMAKE_EXE_LINKER_FLAGS="-Wodr -Werror" >/dev/null
cmake --build "$build" -j "$jobs" --target Zarn Qivo Tolm
echo "check_odr: Zarn, Qivo and Tolm link with no one-definition-rule warning"
