#!/usr/bin/env bash
# Whole-process comparison, run by hand: the command-line export of one data
# file into a 1664 x 1181 one-bit bitmap (14 x 10 cm at 300 dpi) beside the
# same chart drawn by gnuplot (pbm terminal) and by Grace (gracebat, PNM
# device as PBM), each when it is installed (Debian: gnuplot-nox, grace).
# Sorted and random input of 10^6 and 10^7 points; for each program the best
# wall-clock time of three runs and the peak memory (maximum resident set
# size) of that run, from /usr/bin/time.
#
#   bench/compare.sh [RELEASE_BUILD_FOLDER] [POINTS...]
#
# The build folder defaults to build-release (scripts/build.sh build-release
# -DCMAKE_BUILD_TYPE=Release); the point counts to 1000000 10000000.
# gnuplot gets the numbers without zeko's comment and style lines, and sorts
# random input by x (smooth unique) as zeko does; Grace draws in file order.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build-release}" && pwd)
shift || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(1000000 10000000)
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian: time)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Best elapsed seconds of three runs and that run's peak memory in MB.
measure() {
  local best="" memory="" run line
  for run in 1 2 3; do
    line=$(/usr/bin/time -f "%e %M" -o "$work/time" "$@" > /dev/null 2>&1 && cat "$work/time")
    read -r seconds kilobytes <<< "$line"
    if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best=$seconds
      memory=$((kilobytes / 1024))
    fi
  done
  echo "$best $memory"
}

printf '%-8s %-9s %-9s %8s %8s\n' input points program seconds "peak MB"
for count in "${counts[@]}"; do
  for order in sorted random; do
    data=$work/$order-$count.zko
    "$build/bench/gen_datafile" "$count" "$order" "$data"
    grep -v '^[;#]' "$data" > "$work/$order-$count.dat"
    report() { printf '%-8s %-9s %-9s %8s %8s\n' "$order" "$count" "$1" $2; }
    report zeko "$(cd "$work" && measure "$build/zeko" --export "$work/zeko.bmp" --size 14x10 --dpi 300 "$data")"
    if command -v gnuplot > /dev/null; then
      smooth=""
      [ "$order" = random ] && smooth="smooth unique"
      report gnuplot "$(measure gnuplot -e "set terminal pbm monochrome size 1664,1181; set output '$work/gnuplot.pbm';
        plot '$work/$order-$count.dat' $smooth with lines notitle")"
    fi
    if command -v gracebat > /dev/null; then
      report grace "$(measure gracebat -nosafe -hdevice PNM -fixed 1664 1181 -pexec 'device "PNM" op "format:pbm"' \
        -printfile "$work/grace.pbm" "$work/$order-$count.dat")"
    fi
  done
done
