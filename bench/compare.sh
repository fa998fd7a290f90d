#!/usr/bin/env bash
# Whole-process comparison, run by hand: the command-line export of a chart
# into Zeko's default one-bit bitmap (14 x 10 cm at 300 dpi, 1664 x 1181)
# beside the same chart drawn by gnuplot (pbm terminal, monochrome) and by
# Grace (gracebat, PNM device as PBM), each when it is installed.
#
#   bench/compare.sh [-b BUILD] [-p POINTS] [-o ORDERS] [-f FILES] [-c CORES] [-r RUNS]
#
#   -b  release build folder (scripts/build.sh build-release
#       -DCMAKE_BUILD_TYPE=Release), default build-release
#   -p  point counts of a chart, default "1000 10000 100000 1000000 10000000"
#   -o  orders of the points, default "sorted random"
#   -f  data files of a chart, default "1 10"; ten files share the points
#       out, each file a copy of the curve raised by 2
#   -c  core lists for taskset, default "0 0-3"
#   -r  runs of each program per figure, default 5
#
# A quick run: bench/compare.sh -p "1000 100000" -f 1 -r 3.
#
# Every program draws the whole chart: gnuplot sorts random input by x
# (smooth unique) as Zeko does; Grace gets a drawing path longer than the
# chart's points (-maxpath; below it Grace leaves a set out) and sorts each
# set by x for random input. A peer's figure is refused, with the reason,
# when the peer failed, wrote anything on standard error, or its image holds
# fewer than 0.4 or more than 2.5 times the black pixels of Zeko's (an empty
# or half-drawn box; the frames and labels differ, the curves dominate).
# gnuplot's pbm terminal rounds the height up to a multiple of 8 (1184 rows).
#
# Each figure is the median of the runs: the wall-clock time and the peak
# memory (maximum resident set size, /usr/bin/time), with the peer's time and
# memory as multiples of Zeko's. The output is a Markdown table.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build-release
counts="1000 10000 100000 1000000 10000000"
orders="sorted random"
fileCounts="1 10"
coreLists="0 0-3"
runs=5
while getopts "b:p:o:f:c:r:" option; do
  case $option in
    b) build=$OPTARG ;;
    p) counts=$OPTARG ;;
    o) orders=$OPTARG ;;
    f) fileCounts=$OPTARG ;;
    c) coreLists=$OPTARG ;;
    r) runs=$OPTARG ;;
    *) sed -n '7,16p' "$0" >&2; exit 2 ;;
  esac
done
build=$(cd "$build" && pwd)
for tool in /usr/bin/time taskset convert; do
  command -v "$tool" > /dev/null || { echo "compare.sh: needs $tool (bench setup in README.md)" >&2; exit 1; }
done
peers=()
command -v gnuplot > /dev/null && peers+=(gnuplot)
command -v gracebat > /dev/null && peers+=(grace)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The middle value of numbers given one a line (the lower middle for an
# even count).
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

black() { convert "$1" -format '%[fx:round(w*h*(1-mean))]' info:; }

# Runs "$@" $runs times on the cores $cores, in $work/run. Sets seconds and
# kilobytes to the medians, and problem to why the drawing does not count
# (empty when it does).
measure() {
  local image=$1 run start
  shift
  problem=""
  : > "$work/times"
  : > "$work/memory"
  for ((run = 0; run < runs; run++)); do
    rm -f "$image"
    start=$EPOCHREALTIME
    if ! (cd "$work/run" && taskset -c "$cores" /usr/bin/time -f %M -o "$work/time" "$@" > /dev/null 2> "$work/err"); then
      problem="failed: $(head -n 1 "$work/time")"
    fi
    awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f\n", b - a }' >> "$work/times"
    tail -n 1 "$work/time" >> "$work/memory"
    if [ -s "$work/err" ] && [ -z "$problem" ]; then problem="said \"$(head -n 1 "$work/err")\""; fi
    [ -s "$image" ] || problem=${problem:-"wrote no image"}
  done
  seconds=$(median < "$work/times")
  kilobytes=$(median < "$work/memory")
}

# The time in ms, the memory in MB and both as multiples of Zeko's
# figures, given as $1 and $2.
figures() {
  awk -v s="$seconds" -v k="$kilobytes" -v zs="$1" -v zk="$2" \
    'BEGIN { printf "%.0f | %.1f | %.2f | %.2f |", s * 1000, k / 1024, s / zs, k / zk }'
}

row() { printf '| %s | %s | %s | %s | %s |' "$count" "$order" "$files" "$cores" "$1"; }

# Writes the chart's files: data-K.zko for Zeko and data-K.dat (numbers
# only) for the peers.
make_data() {
  local k each=$((count / files))
  rm -f "$work"/data-*
  for ((k = 0; k < files; k++)); do
    "$build/bench/gen_datafile" "$each" "$order" "$work/one.zko"
    awk -v lift=$((2 * k)) '/^[;#]/ { print; next } { printf "%s %.7g\n", $1, $2 + lift }' "$work/one.zko" \
      > "$work/data-$k.zko"
    grep -v '^[;#]' "$work/data-$k.zko" > "$work/data-$k.dat"
  done
}

gnuplot_command() {
  local k plot="" smooth=""
  [ "$order" = random ] && smooth="smooth unique"
  for ((k = 0; k < files; k++)); do
    plot+="${plot:+, }'$work/data-$k.dat' $smooth with lines lt 1 notitle"
  done
  command=(gnuplot -e "set terminal pbm monochrome size 1664,1181; set output '$work/run/gnuplot.pbm'; plot $plot")
}

grace_command() {
  local k
  command=(gracebat -nosafe -hdevice PNM -fixed 1664 1181 -maxpath $((count + 1))
           -pexec 'device "PNM" op "format:pbm"' -printfile "$work/run/grace.pbm")
  for ((k = 0; k < files; k++)); do command+=("$work/data-$k.dat"); done
  for ((k = 0; k < files; k++)); do
    command+=(-pexec "s$k line color 1")
    if [ "$order" = random ]; then command+=(-pexec "sort s$k x ascending"); fi
  done
}

mkdir "$work/run"
echo "| points | order | files | cores | program | ms | peak MB | time ×Zeko | memory ×Zeko |"
echo "|---:|---|---:|---|---|---:|---:|---:|---:|"
for count in $counts; do
  for order in $orders; do
    for files in $fileCounts; do
      make_data
      zekoFiles=()
      for ((k = 0; k < files; k++)); do zekoFiles+=("$work/data-$k.zko"); done
      for cores in $coreLists; do
        measure "$work/run/zeko.bmp" "$build/zeko" --export "$work/run/zeko.bmp" "${zekoFiles[@]}"
        if [ -n "$problem" ]; then
          echo "$(row zeko) refused: $problem | | | |"
          continue
        fi
        zekoSeconds=$seconds
        zekoKilobytes=$kilobytes
        zekoBlack=$(black "$work/run/zeko.bmp")
        echo "$(row zeko) $(figures "$seconds" "$kilobytes")"
        for peer in "${peers[@]}"; do
          "${peer}_command"
          image=$work/run/$peer.pbm
          measure "$image" "${command[@]}"
          if [ -z "$problem" ]; then
            peerBlack=$(black "$image")
            problem=$(awk -v p="$peerBlack" -v z="$zekoBlack" \
              'BEGIN { r = p / z; if (r < 0.4 || r > 2.5) printf "%.0f%% of Zeko'"'"'s black pixels", 100 * r }')
          fi
          if [ -n "$problem" ]; then
            echo "$(row "$peer") refused: $problem | | | |"
            continue
          fi
          echo "$(row "$peer") $(figures "$zekoSeconds" "$zekoKilobytes")"
        done
      done
    done
  done
done
