#!/usr/bin/env bash
# Screenshots of fixed scripted runs (seed and clock fixed, a fresh data folder
# each), to compare two builds of the renderer picture for picture:
#   bash bench/screens.sh BUBBLE OUTDIR
#   for f in A/*.png; do cmp "$f" "B/${f##*/}"; done
# BUBBLE_SCREENS_ARGS adds options to every run (--draw-every-frame: every
# frame is drawn, so that the renderer's partial redraws are in play).
set -euo pipefail
B=$1
O=$2
R=$(cd "$(dirname "$0")/.." && pwd)/Resources
rm -rf "$O"
mkdir -p "$O"
shots() {
    local s=""
    for f in "$@"; do s="$s --screenshot $f:$O/$name-$f.png"; done
    echo "$s"
}
run() {
    local frames=$1
    shift
    local d
    d=$(mktemp -d)
    # shellcheck disable=SC2068
    "$B" --resources "$R" --headless --data-dir "$d" --seed 1 --clock 1798761600 --frames "$frames" ${BUBBLE_SCREENS_ARGS:-} $@ \
        >"$O/$name.log" 2>&1
    rm -rf "$d"
}
frame=150
: >"$O/shots.txt"
for x in 240 200 280 160 320 240 120 360 240 200; do
    printf '%d down 0 %d 600\n%d move 0 %d 602\n%d up 0 %d 602\n' $frame $x $((frame + 2)) $x $((frame + 4)) $x \
        >>"$O/shots.txt"
    frame=$((frame + 45))
done
printf '160 down 0 240 600\n162 up 0 240 600\n' >"$O/tap.txt"
name=cover; run 130 $(shots 10 60 129)
name=l58; run 240 --scene testQiu --level 58 $(shots 30 120 239)
name=l9; run 240 --scene testQiu --level 9 $(shots 30 120 239)
name=teach; run 200 --scene testQiu --level 0 --seed 3 --input "$O/tap.txt" $(shots 120 150 190)
name=play; run 420 --scene testQiu --level 10 --input "$O/shots.txt" $(shots 155 170 200 230 260 300 345 390 419)
name=ingame; run 330 --scene inGame --level 3 $(shots 60 200 329)
name=loading; run 120 --scene Loading $(shots 30 119)
name=map; run 200 --scene newDrawChooseMap $(shots 30 120 199)
ls "$O"/*.png | wc -l
