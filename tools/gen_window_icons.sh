#!/usr/bin/env bash
# Builds tools/draw_icons.cpp against the system Qt and draws the main window's pictures
# into data/图标. Needs the CJK fonts of scripts/setup.sh.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(mktemp -d)"
g++ -std=c++20 -fPIC -O1 -o "$out/draw_icons" "$root/tools/draw_icons.cpp" \
  $(pkg-config --cflags --libs Qt6Widgets Qt6Gui Qt6Core)
QT_QPA_PLATFORM=offscreen "$out/draw_icons" "$root/data/图标"
rm -rf "$out"
