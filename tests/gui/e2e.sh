#!/usr/bin/env bash
# End-to-end test of the desktop program. Starts the real `nimbrel` under a
# virtual X server with the test driver plugin loaded into it; the driver
# waits for the warm-up, chooses the files in the real dialogs, runs, reads
# the result dialog and closes the window. Then the files are checked.
# A second start closes the window while a run is under way: the program
# must end at once and cleanly.
#
# Usage: e2e.sh <nimbrel executable> <driver plugin folder> <source folder>
set -euo pipefail
bin=$(realpath "$1")
plugins=$(realpath "$2")
source_dir=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)

if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is missing: run scripts/setup.sh" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/appdata" "$work/config" "$work/in" "$work/out" "$work/log"

fail() { echo "FAIL: $*" >&2; echo "--- report:" >&2; cat "$work"/report* >&2 2>/dev/null || true; exit 1; }

# Runs the program once with the driver; extra NAME=VALUE settings follow.
run_program() {
  # From the source folder the window finds its pictures under gui/.
  (cd "$source_dir" &&
   env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u WAYLAND_DISPLAY -u QT_QPA_PLATFORMTHEME \
     LOCALAPPDATA="$work/appdata" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb \
     LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
     QT_PLUGIN_PATH="$plugins" QT_QPA_GENERIC_PLUGINS=nimbrele2e \
     "$@" \
     timeout 300 xvfb-run -a -s "-screen 0 ${E2E_SCREEN:-1400x1000}x24" "$bin")
}

value() { sed -n "s/^$1=//p" "$2" | head -n 1; }

# --- one run through the window -------------------------------------------
input="$work/in/notitie.txt"
printf '%s\n' \
  "Op 12 maart 2024 kwam Jan Jansen op de poli in Groningen." \
  "Bel 0612345678 of mail j.jansen@voorbeeld.nl voor een afspraak." > "$input"

report="$work/report_run"
rc=0
run_program NIMBREL_E2E_INPUT="$input" NIMBREL_E2E_OUTPUT_DIR="$work/out" \
  NIMBREL_E2E_LOG_DIR="$work/log" NIMBREL_E2E_REPORT="$report" \
  NIMBREL_E2E_PREVIEW="$work/preview.txt" > "$work/stdout_run" || rc=$?
[ "$rc" -eq 0 ] || fail "the program ended with $rc"
[ "$(value done "$report")" = yes ] || fail "the driver did not finish"
[ "$(value running_status "$report")" = "Bezig met anonimiseren..." ] || fail "no busy status"
[ "$(value run_button_enabled_while_running "$report")" = yes ] || fail "no cancel during a run"
[ "$(value run_button_text_while_running "$report")" = "&Annuleren" ] || fail "the run button does not cancel"
grep -qx '\[GUI\] Uitgeschakelde groepen: {}' "$work/stdout_run" || fail "no diagnostic line on stdout"

shopt -s nullglob
outs=("$work"/out/notitie_anonymized_*.txt)
logs=("$work"/log/notitie_log_*.txt)
[ ${#outs[@]} -eq 1 ] || fail "expected one anonymized file, found ${#outs[@]}"
[ ${#logs[@]} -eq 1 ] || fail "expected one log file in the log folder, found ${#logs[@]}"
[ -z "$(ls "$work/out" | grep _log_ || true)" ] || fail "log written into the output folder"
out=${outs[0]}

[ "$(value dialog_title "$report")" = Gereed ] || fail "result dialog title"
[ "$(value dialog_text "$report")" = "Geanonimiseerd bestand opgeslagen in:\\n$out" ] || fail "result dialog text"
[ "$(value status "$report")" = "Klaar." ] || fail "status line"
value counts "$report" | grep -Eq '^[1-9][0-9]* waarden geanonimiseerd   —     • .+: [0-9]+' || fail "counts line"
cmp -s "$work/preview.txt" "$out" || fail "the preview differs from the anonymized file"
! grep -q 'j.jansen@voorbeeld.nl' "$out" || fail "the e-mail address was not replaced"
! grep -q '0612345678' "$out" || fail "the phone number was not replaced"
grep -q 'afspraak' "$out" || fail "the text itself is missing from the output"
[ "$(head -n 1 "${logs[0]}")" = "Anonymization summary" ] || fail "log file content"

# --- the choices are remembered -----------------------------------------------
grep -q "notitie.txt" "$work/config/VelmoraQuarn/Nimbrel.ini" || fail "the input file was not remembered"

# --- closing the window during a run ----------------------------------------
big="$work/in/groot.txt"
text=$(<"$input")
for _ in {1..4000}; do printf '%s\n' "$text"; done > "$big"
mkdir -p "$work/out2"
report="$work/report_close"
start=$(date +%s)
rc=0
run_program NIMBREL_E2E_MODE=close_during_run NIMBREL_E2E_INPUT="$big" \
  NIMBREL_E2E_OUTPUT_DIR="$work/out2" NIMBREL_E2E_REPORT="$report" > /dev/null || rc=$?
[ "$rc" -eq 0 ] || fail "closing during a run ended the program with $rc"
[ "$(value closed_during_run "$report")" = yes ] || fail "the window was not closed during the run"
outs=("$work"/out2/groot_anonymized_*.txt)
[ ${#outs[@]} -eq 0 ] || fail "the run was not abandoned: it wrote its output"
# --- a screen of 1920x1080 at a scale factor of 2 --------------------------------
report="$work/report_scaled"
rc=0
E2E_SCREEN=1920x1080 run_program QT_SCALE_FACTOR=2 NIMBREL_E2E_MODE=start \
  NIMBREL_E2E_REPORT="$report" > /dev/null || rc=$?
[ "$rc" -eq 0 ] || fail "the scaled start ended with $rc"
[ "$(value done "$report")" = yes ] || fail "the driver did not finish the scaled start"
[ "$(value run_button_reachable "$report")" = yes ] || fail "run button out of reach at scale 2"
[ "$(value logo "$report")" = yes ] || fail "no logo"

echo "end-to-end: ok ($(( $(date +%s) - start )) s for the close test)"
