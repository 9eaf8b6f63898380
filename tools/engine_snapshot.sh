#!/usr/bin/env bash
# Records what the engine makes of a set of notes, for a byte-for-byte
# comparison of two builds.
#
# Usage: tools/engine_snapshot.sh CORPUS_DIR OUT_DIR [BUILD_DIR]
#   CORPUS_DIR  folder of annotated notes (*.txt, marks [[group:text]])
#   OUT_DIR     created; receives one output per note and group setting
#   BUILD_DIR   default build/release
#
# Each note is stripped of its marks and run through nimbrel-cli with every
# group on and with each group off in turn; the generated benchmark text
# (nimbrel-bench --keep, 4 MB) is run with every group on. Compare two
# snapshots with: diff -r OLD_DIR NEW_DIR
set -euo pipefail

if [ $# -lt 2 ]; then
  sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
corpus="$1"
out="$2"
build="${3:-build/release}"
cli="$build/bin/nimbrel-cli"
bench="$build/bin/nimbrel-bench"
for tool in "$cli" "$bench"; do
  [ -x "$tool" ] || { echo "missing $tool: build first" >&2; exit 1; }
done

mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

groups=(names locations institutions dates ages identifiers phone_numbers email_addresses urls)

# Runs the cli on $1 with the remaining arguments and copies the result to $2.
run_one() {
  local input="$1" dest="$2"
  shift 2
  rm -rf "$work/run"
  mkdir -p "$work/run"
  "$cli" --input "$input" --output-dir "$work/run" --log-dir "$work/run/log" "$@" >/dev/null
  cp "$work/run/"*_anonymized_*.txt "$dest"
}

for note in "$corpus"/*.txt; do
  name="$(basename "$note" .txt)"
  # The same removal of marks as nimbrel-eval: "[[group:" and its "]]".
  perl -0777 -pe 's/\[\[[a-z_]+:(.*?)\]\]/$1/gs' "$note" >"$work/$name.txt"
  run_one "$work/$name.txt" "$out/$name.all.txt"
  for g in "${groups[@]}"; do
    run_one "$work/$name.txt" "$out/$name.no-$g.txt" --disable "$g"
  done
done

"$bench" --mb 4 --repeat 1 --keep "$work/bench.txt" >/dev/null
run_one "$work/bench.txt" "$out/bench.all.txt"
echo "snapshot in $out"
