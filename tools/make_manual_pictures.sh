#!/bin/sh
# Takes the manual's pictures of the window from the program itself: the window tests that
# walk each workflow under Xvfb save their screenshots, and the ones the manual shows are
# copied into data/帮助/图 under the names the manual uses. Run it after a change to the
# window so the manual keeps showing what a user sees:
#     tools/make_manual_pictures.sh [build folder, default build]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
app="$build/tests/test_app"
[ -x "$app" ] || { echo "build test_app first: $app not found" >&2; exit 1; }
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT

# manual picture <- screenshot (the first column is also what the manual test checks)
pictures='
窗口.png first-hour-session-root.png
元素库.png bundled-01-equipment-root.png
快速绘制.png quick-x11-02-route-root.png
施工状态.png quick-x11-03-status-root.png
模板调整.png template-forms-x11-01-window-root.png
制作模板元素.png template-forms-x11-02-making.png
工程概况.png quantities-07-frame-root.png
人孔参数.png civil-03-manhole-panel-root.png
纵断面.png civil-05-profile-root.png
打印预览.png first-hour-preview-root.png
Qivo.png quick-x11-04-qivo.png
Tolm.png quick-x11-05-tolm-root.png
'
for g in 00 01 02 03 04 05 06 07 08 10 11 12; do
    pictures="$pictures
子工具-$g.png manual-subtools-$g.png"
done
tests='HelpManual.Opens*:FirstHourSessionX11.*:BundledLibraryUnderX11.*:QuickDrawUnderX11.RouteBranch*:TemplateFormsWindowUnderX11.*:QuantitiesUnderX11.*:CivilWorksUnderX11.*'
xvfb-run -a -s "-screen 0 1366x768x24 -noreset" env QT_QPA_PLATFORM=xcb ZARN_XDOTOOL=1 LC_ALL=C.UTF-8 \
    ZARN_SCREENSHOT_DIR="$shots" "$app" --gtest_filter="$tests"

out="$here/data/帮助/图"
mkdir -p "$out"
echo "$pictures" | while read -r name source; do
    [ -n "$name" ] || continue
    [ -f "$shots/$source" ] || { echo "no screenshot $source" >&2; exit 1; }
    case "$name" in
    # A button column is shown as it is; a screen is made smaller here, smoothly, because
    # the help window draws a picture pixel for pixel.
    子工具-*) cp "$shots/$source" "$out/$name" ;;
    *) convert "$shots/$source" -resize '1000x1000>' "$out/$name" ;;
    esac
done
echo "pictures written to $out"
