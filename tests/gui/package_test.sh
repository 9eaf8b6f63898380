#!/usr/bin/env bash
# Builds the Debian package from a finished build, unpacks it into a
# temporary root, checks what it installs, and starts the installed program
# once under a virtual X server (worked by the end-to-end driver plugin:
# wait for the warm-up, look at the window, close).
#
# Usage: package_test.sh <build folder> <driver plugin folder>
set -euo pipefail
build=$(realpath "$1")
plugins=$(realpath "$2")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; cat "$work"/report "$work"/cpack.log >&2 2>/dev/null || true; exit 1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" > "$work/cpack.log" 2>&1) ||
  fail "cpack failed"
shopt -s nullglob
debs=("$work"/pkg/*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one package, found ${#debs[@]}"
deb=${debs[0]}
dpkg-deb -f "$deb" Depends | grep -q 'qt6-translations-l10n' || fail "no dependency on the Dutch toolkit texts"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "no dependency on the toolkit's libraries"

root="$work/root"
dpkg -x "$deb" "$root"
app=usr/lib/nimbrel
id=nl.velmoraquarn.Nimbrel
for f in "$app/nimbrel" "$app/nimbrel-cli" "$app/nimbrel.packaged" "$app/gui/favicon.png" "$app/gui/favicon.ico" \
         "$app/bundled_assets/engine_cache/cache/nimbrel.lookup" \
         "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
         "usr/share/icons/hicolor/scalable/apps/$id.svg" "usr/share/icons/hicolor/64x64/apps/$id.png"; do
  [ -e "$root/$f" ] || fail "the package lacks $f"
done
[ "$(readlink "$root/usr/bin/nimbrel")" = "../lib/nimbrel/nimbrel" ] || fail "usr/bin/nimbrel is not a link to the program"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop entry"
grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop" || fail "the desktop entry names another icon"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" > "$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "AppStream metadata"; }

# Started through the link in bin, from a folder without pictures: the
# installed program finds its pictures and seed cache beside itself.
mkdir -p "$work/appdata" "$work/config" "$work/cwd"
rc=0
(cd "$work/cwd" &&
 env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u WAYLAND_DISPLAY -u QT_QPA_PLATFORMTHEME \
   LOCALAPPDATA="$work/appdata" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb \
   QT_PLUGIN_PATH="$plugins" QT_QPA_GENERIC_PLUGINS=nimbrele2e \
   NIMBREL_E2E_MODE=start NIMBREL_E2E_REPORT="$work/report" \
   timeout 300 xvfb-run -a -s "-screen 0 1366x768x24" "$root/usr/bin/nimbrel" > /dev/null) || rc=$?
[ "$rc" -eq 0 ] || fail "the installed program ended with $rc"
value() { sed -n "s/^$1=//p" "$work/report" | head -n 1; }
[ "$(value done)" = yes ] || fail "the installed program did not get ready"
[ "$(value ready_status)" = "Klaar voor gebruik." ] || fail "warm-up"
[ "$(value logo)" = yes ] || fail "no logo in the installed program"
[ "$(value window_icon)" = yes ] || fail "no window icon in the installed program"
[ "$(value run_button_reachable)" = yes ] || fail "run button out of reach at 1366x768"
size=$(value window_size)
[ "${size#*x}" -le 768 ] && [ "${size%x*}" -le 1366 ] || fail "the window ($size) is larger than the 1366x768 screen"
echo "package: ok ($(basename "$deb"))"
