#!/bin/bash
# Remakes the pictures of the two pages in the README, docs/report-page.png
# and docs/history-page.png: the built zelpo writes the pages of the README's
# list (every 46th of the 924 sets of 6 out of twelve numbers) and of a year
# and more of made-up draws, and headless Chromium takes a screenshot of each.
#
# usage: scripts/make_page_pictures.sh [BUILD_DIR]   (default build; run `make` first)
# needs Debian's chromium and python3.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "${1:-$source_dir/build}" && pwd)
zelpo="$build_dir/disk/zelpo"
[ -x "$zelpo" ] || { echo "no $zelpo: run make first" >&2; exit 1; }
chromium=$(command -v chromium) || { echo "no chromium: apt-get install chromium" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zelpo-page-pictures-XXXXXX")
trap 'rm -rf "$work"' EXIT

printf '" 49"," 6",""," 1","",""\r\n' > "$work/zlp.dat"
/usr/bin/python3 - "$work" <<'PYTHON'
import datetime, itertools, random, sys
work = sys.argv[1]
hot = [3, 7, 12, 15, 19, 21, 26, 30, 33, 38, 41, 47]
combos = list(itertools.combinations(hot, 6))
sets = [combos[46 * j - 1] for j in range(1, 21)]
with open(f"{work}/DRW-SIX.DAT", "w", newline="") as out:
    out.write('"Wheeling  20 out of  924 possible sets of 6 numbers."\r\n')
    out.write('"POOL:  ' + "".join(f" {n} " for n in hot) + '"\r\n\r\n')
    for s in sets:
        out.write('"' + "".join(f"{n:3d}" for n in s) + '"\r\n')
# A year and more of weekly draws, the same ones every time, newest first as
# lotteries publish them; line 33 holds no draw.
random.seed(49)
lines = []
for week in range(60):
    day = datetime.date(2024, 1, 6) + datetime.timedelta(weeks=week)
    drawn = sorted(random.sample(range(1, 50), 6))
    lines.append(f"{day.isoformat()}," + ",".join(map(str, drawn)) + "\n")
    if week == 28:
        lines.append("2024-07-20,5,12,19\n")
with open(f"{work}/results.csv", "w") as out:
    out.write("Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6\n")
    out.writelines(reversed(lines))
PYTHON

cd "$work"
"$zelpo" report --holes 3:6 --html report.html
"$zelpo" history results.csv --html history.html 2>/dev/null || true

# Chromium on its own profile folder; root has no browser sandbox.
sandbox=""
[ "$(id -u)" = 0 ] && sandbox="--no-sandbox"
shoot() {
  env HOME="$work" "$chromium" --headless --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync $sandbox \
    --user-data-dir="$work/profile-$1" --hide-scrollbars --window-size="$2" \
    --screenshot="$source_dir/docs/$1" "file://$work/$3" 2>/dev/null
  echo "docs/$1"
}
mkdir -p "$source_dir/docs"
shoot report-page.png 1000,2300 report.html
shoot history-page.png 1000,1240 history.html
