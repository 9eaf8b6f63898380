#!/usr/bin/env bash
# Checks the committed word lists in data/lists/ for the faults that cleaning
# is meant to remove. Exit status 0 when all hold; each failure is printed.
#
# Usage: data/check-lists.sh [LISTS_DIR]
set -uo pipefail

lists="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lists}"
fail=0
bad() { printf 'check-lists: %s\n' "$*" >&2; fail=1; }
export LC_ALL=C.UTF-8

stems=(first_names surnames places places_abroad streets common_words frequent_words
       institutions countries eponyms medical_words)
for s in "${stems[@]}"; do
    [ -s "$lists/$s.txt" ] || bad "$s.txt missing or empty"
done

# Format: valid UTF-8 in NFC, no blank or padded lines, no duplicates.
python3 - "$lists" <<'EOF' || fail=1
import os, sys, unicodedata
d = sys.argv[1]
ok = True
for name in sorted(os.listdir(d)):
    if not name.endswith(".txt"):
        continue
    raw = open(os.path.join(d, name), "rb").read()
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        print(f"check-lists: {name}: not UTF-8 ({e})", file=sys.stderr); ok = False; continue
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if text and not text.endswith("\n"):
        print(f"check-lists: {name}: no final newline", file=sys.stderr); ok = False
    seen = set()
    for i, l in enumerate(lines, 1):
        if l != l.strip() or not l or "  " in l or "\t" in l or "\r" in l:
            print(f"check-lists: {name}:{i}: blank or padded line {l!r}", file=sys.stderr); ok = False
        if unicodedata.normalize("NFC", l) != l:
            print(f"check-lists: {name}:{i}: not NFC {l!r}", file=sys.stderr); ok = False
        if "_" in l:
            print(f"check-lists: {name}:{i}: underscore {l!r}", file=sys.stderr); ok = False
        if l in seen:
            print(f"check-lists: {name}:{i}: duplicate {l!r}", file=sys.stderr); ok = False
        seen.add(l)
sys.exit(0 if ok else 1)
EOF

# First names: no entries of two letters or less, no particles, no digits.
n=$(awk 'length($0) <= 2' "$lists/first_names.txt" | wc -l)
[ "$n" -eq 0 ] || bad "first_names: $n entries of two letters or less: $(awk 'length($0)<=2' "$lists/first_names.txt" | head -5 | tr '\n' ' ')"
p=$(grep -cixE "van|de|der|ter|ten|den|het|'t|op|in|aan|bij|uit|la|le|du|da|di|del|von|zu|te|'n" "$lists/first_names.txt")
[ "$p" -eq 0 ] || bad "first_names: $p particles"

# Surnames: no '-' line, no particle alone, no case duplicates.
grep -qxE -- '-+' "$lists/surnames.txt" && bad "surnames: '-' line"
grep -qixE "van|de|der|den|ter|ten|het|'t|van der|van den|van de" "$lists/surnames.txt" && bad "surnames: particle alone"
for s in first_names surnames places streets; do
    d=$(python3 -c 'import sys; from collections import Counter
c = Counter(l.rstrip("\n").casefold() for l in open(sys.argv[1], encoding="utf-8"))
print(sum(1 for v in c.values() if v > 1))' "$lists/$s.txt")
    [ "$d" -eq 0 ] || bad "$s: $d case duplicates"
done
# No function word as a surname (the project's list of them).
fw="$(dirname "$lists")/sources/handwritten/function_words.txt"
if [ -f "$fw" ]; then
    f=$(grep -v '^#' "$fw" | grep -cixFf - "$lists/surnames.txt")
    [ "$f" -eq 0 ] || bad "surnames: $f function words"
fi
# Infix forms come with their bare core.
for pair in "de Vries|Vries" "van der Berg|Berg" "van den Broek|Broek"; do
    grep -qxF "${pair%%|*}" "$lists/surnames.txt" && ! grep -qxF "${pair##*|}" "$lists/surnames.txt" \
        && bad "surnames: '${pair%%|*}' without '${pair##*|}'"
done

# Streets: no road codes (A12, N201, E19) and no route signs.
r=$(grep -cE '(^|[ /])[AaNnEeSs][0-9]{1,3}[a-z]?($|[ /])|-->|&#' "$lists/streets.txt")
[ "$r" -eq 0 ] || bad "streets: $r road codes or route signs"

# Digits only where names hold them (streets, institutions).
for s in first_names surnames places places_abroad common_words frequent_words countries eponyms medical_words; do
    c=$(grep -c '[0-9]' "$lists/$s.txt")
    [ "$c" -eq 0 ] || bad "$s: $c entries with digits"
done
# No parenthetical qualifiers left in places.
grep -q '[()]' "$lists/places.txt" "$lists/places_abroad.txt" && bad "places: parentheses left"
# Common words are lower case.
grep -q '[[:upper:]]' "$lists/common_words.txt" && bad "common_words: upper-case entry"

# A few entries every build needs.
need() { grep -qxF "$2" "$lists/$1.txt" || bad "$1: '$2' missing"; }
need first_names Jan; need first_names Fatima; need surnames Jansen; need surnames "de Vries"
need places Amsterdam; need places "Bergen op Zoom"; need places Leuven; need places Epe
need streets Kerkstraat; need common_words huis; need common_words mei; need frequent_words maart; need institutions "Erasmus MC"
need eponyms Parkinson; need countries Duitsland; need places_abroad Parijs

# Organisations that GeoNames holds as buildings are no places when the
# institutions list names them; a listed name that running text does not use
# as a word is no common word, unless it ends in a type word or opens
# sentences as a word.
gone() { grep -qxF "$2" "$lists/$1.txt" && bad "$1: '$2' should have been cleaned out"; }
gone places Rabobank; gone places "Penitentiaire Inrichting De Schie"; gone places "Vrije Universiteit Amsterdam"
need places Pulderbos; need institutions Rabobank
gone common_words kwantum; gone common_words shell
need common_words buurtzorg; need common_words awel; need common_words kadaster

# Size stays sane.
kb=$(du -sk "$lists" | cut -f1)
[ "$kb" -lt 15000 ] || bad "lists take ${kb} KB (limit 15000)"

[ "$fail" -eq 0 ] && echo "check-lists: all checks pass"
exit "$fail"
