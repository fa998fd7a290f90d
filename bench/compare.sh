#!/usr/bin/env bash
# Whole-process comparison, run by hand: one chart of 1664 x 1181 pels
# exported by Zeko as its one-bit BMP and as its colour PNG, beside the same
# chart drawn by gnuplot (pbm, png and pngcairo terminals) and by Grace
# (gracebat, PNG device).
#
#   bench/compare.sh [-b BUILD] [-p POINTS] [-o ORDERS] [-f FILES] [-c CORES] [-r RUNS]
#
#   -b  release build folder (scripts/build.sh build-release
#       -DCMAKE_BUILD_TYPE=Release), default build-release
#   -p  point counts of a chart, default "1000 10000 100000 1000000 10000000"
#   -o  orders of the points, default "sorted random"
#   -f  data files of a chart, default "1 10"; ten files share the points
#       out, each file a copy of the curve raised by 2
#   -c  core lists the programs run on, default "0 0-3"
#   -r  timed runs of each program per figure, default 5
#
# A quick run: bench/compare.sh -p "1000 100000" -f 1 -r 3.
#
# Set-up: the peers are for this benchmark only and never part of the test
# run; when gnuplot, gracebat or convert is missing, the script installs
# gnuplot-nox, grace and imagemagick with apt-get (as root, or through
# sudo) before it starts.
#
# Every program draws the whole chart: gnuplot sorts random input by x
# (smooth unique) as Zeko does; Grace gets a drawing path longer than the
# chart's points (-maxpath; below it Grace leaves a set out) and sorts each
# set by x for random input. Each program first draws the chart once as a
# check, and is refused for the figure, with the reason, when it failed,
# wrote anything on standard error, or its image holds fewer than 0.4 or
# more than 2.5 times the pels that are not white in Zeko's BMP (an empty or
# half-drawn box; the frames, labels and antialiasing differ, the curves
# dominate). gnuplot's pbm terminal rounds the height up to a multiple of 8
# (1184 rows).
#
# Then the timed runs alternate the programs, run by run, so that a drift
# of the machine's speed reaches all alike. bench/time_process starts each
# program on the cores and times it alone: from its start to its end, and
# its peak memory (maximum resident set). Each figure is the median of the
# runs, with the time and the memory as multiples of Zeko's BMP. A program
# whose check took longer than 10 s is not run again: its figure is that
# of the check (marked "one run"), and it is left out of the charts of
# more points of the same order and files; a check is stopped after 120 s,
# and the program left out from there on. The output is a Markdown table;
# its "text" column names how each output draws its text.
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
timer=$build/bench/time_process
[ -x "$timer" ] || { echo "compare.sh: $timer is missing: build $build first" >&2; exit 1; }

packages=()
command -v gnuplot > /dev/null || packages+=(gnuplot-nox)
command -v gracebat > /dev/null || packages+=(grace)
command -v convert > /dev/null || packages+=(imagemagick)
if [ ${#packages[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" = 0 ] || sudo=(sudo)
  echo "compare.sh: installing ${packages[*]}" >&2
  "${sudo[@]}" apt-get install -y --no-install-recommends "${packages[@]}" > /dev/null
fi

# The programs in the order of each run, and the text of each one's output.
programs=(zeko-bmp zeko-png gnuplot-pbm gnuplot-png gnuplot-pngcairo grace-png)
declare -A text=(
  [zeko-bmp]="outline font, 1 bit"
  [zeko-png]="outline font, antialiased"
  [gnuplot-pbm]="built-in bitmap font, 1 bit"
  [gnuplot-png]="TrueType through libgd, antialiased"
  [gnuplot-pngcairo]="TrueType through cairo, antialiased (lines too)"
  [grace-png]="Type 1 font through T1lib, not antialiased"
)
declare -A image=(
  [zeko-bmp]=zeko.bmp [zeko-png]=zeko.png [gnuplot-pbm]=gnuplot.pbm [gnuplot-png]=gnuplot.png
  [gnuplot-pngcairo]=gnuplot-cairo.png [grace-png]=grace.png
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/run"
# The point count at which a program took too long for an order and a file
# count, and its seconds there.
declare -A tooSlow=()

# The middle value of numbers given one a line (the lower middle for an
# even count).
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The pels of an image that are not white.
inked() { convert "$1" -fill black +opaque white -format '%[fx:round(w*h*(1-mean))]' info:; }

# Sets command to the program's command line for the chart.
command_of() {
  local k plot="" smooth="" terminal
  case $1 in
    zeko-*)
      command=("$build/zeko" --export "$work/run/${image[$1]}" --)
      for ((k = 0; k < files; k++)); do command+=("$work/data-$k.zko"); done
      ;;
    gnuplot-*)
      case $1 in
        gnuplot-pbm) terminal="pbm monochrome" ;;
        gnuplot-png) terminal=png ;;
        gnuplot-pngcairo) terminal=pngcairo ;;
      esac
      [ "$order" = random ] && smooth="smooth unique"
      for ((k = 0; k < files; k++)); do plot+="${plot:+, }'$work/data-$k.dat' $smooth with lines lt 1 notitle"; done
      command=(gnuplot -e "set terminal $terminal size 1664,1181; set output '$work/run/${image[$1]}'; plot $plot")
      ;;
    grace-png)
      command=(gracebat -nosafe -hdevice PNG -fixed 1664 1181 -maxpath $((count + 1)) -printfile "$work/run/grace.png")
      for ((k = 0; k < files; k++)); do command+=("$work/data-$k.dat"); done
      for ((k = 0; k < files; k++)); do
        command+=(-pexec "s$k line color 1")
        if [ "$order" = random ]; then command+=(-pexec "sort s$k x ascending"); fi
      done
      ;;
  esac
}

# Runs the program once on $cores through the timer, for at most $2
# seconds when given; appends its figures to $work/times-$1 and
# $work/memory-$1 and sets problem to why its run does not count (empty
# when it does).
run_once() {
  local program=$1 limit=()
  [ -z "${2:-}" ] || limit=(timeout -s KILL "$2")
  command_of "$program"
  rm -f "$work/run/${image[$program]}" "$work/figures"
  problem=""
  local status=0
  (cd "$work/run" && "${limit[@]}" "$timer" "$cores" "$work/figures" "${command[@]}" > /dev/null 2> "$work/err") ||
    status=$?
  if [ "$status" = 137 ] && [ -n "${2:-}" ]; then
    problem="over $2 s"
  elif [ "$status" != 0 ]; then
    problem="failed with status $status"
  fi
  if [ -s "$work/err" ] && [ -z "$problem" ]; then problem="said \"$(head -n 1 "$work/err")\""; fi
  [ -s "$work/run/${image[$program]}" ] || problem=${problem:-"wrote no image"}
  if [ -s "$work/figures" ]; then
    read -r seconds kilobytes < "$work/figures"
    echo "$seconds" >> "$work/times-$program"
    echo "$kilobytes" >> "$work/memory-$program"
  fi
}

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

# The start of a row of the table: the chart, the program (named as $2
# when given) and its text.
row() { printf '| %s | %s | %s | %s | %s | %s |' "$count" "$order" "$files" "$cores" "${2:-$1}" "${text[$1]}"; }

echo "| points | order | files | cores | program | text | ms | peak MB | time ×Zeko BMP | memory ×Zeko BMP |"
echo "|---:|---|---:|---|---|---|---:|---:|---:|---:|"
for count in $counts; do
  for order in $orders; do
    for files in $fileCounts; do
      make_data
      for cores in $coreLists; do
        rm -f "$work"/times-* "$work"/memory-*
        # The untimed check of every program against Zeko's BMP.
        timed=()
        declare -A refused=() once=()
        zekoInk=""
        for program in "${programs[@]}"; do
          slow=${tooSlow[$program-$order-$files]:-}
          if [ -n "$slow" ] && { [ "${slow%% *}" -lt "$count" ] || [ "${slow#* }" = "over 120" ]; }; then
            refused[$program]="left out: ${slow#* } s at ${slow%% *} points"
            continue
          fi
          run_once "$program" 120
          if [ "$problem" = "over 120 s" ]; then
            tooSlow[$program-$order-$files]="$count over 120"
            refused[$program]="left out: over 120 s"
            continue
          fi
          if [ -z "$problem" ] && awk -v s="$seconds" 'BEGIN { exit !(s > 10) }'; then
            tooSlow[$program-$order-$files]="$count $(printf '%.0f' "$seconds")"
            once[$program]=1
          fi
          if [ -z "$problem" ]; then
            ink=$(inked "$work/run/${image[$program]}")
            if [ -z "$zekoInk" ]; then
              zekoInk=$ink
            else
              problem=$(awk -v p="$ink" -v z="$zekoInk" \
                'BEGIN { r = p / z; if (r < 0.4 || r > 2.5) printf "%.0f%% of the inked pels of Zeko'"'"'s BMP", 100 * r }')
            fi
          fi
          if [ -n "$problem" ]; then
            refused[$program]="refused: $problem"
          elif [ -z "${once[$program]:-}" ]; then
            timed+=("$program")
            rm -f "$work/times-$program" "$work/memory-$program"
          fi
        done
        if [ -n "${refused[zeko-bmp]:-}" ]; then
          echo "$(row zeko-bmp) ${refused[zeko-bmp]} | | | |"
          unset refused once
          continue
        fi
        for ((run = 0; run < runs; run++)); do
          for program in "${timed[@]}"; do
            run_once "$program"
            if [ -n "$problem" ]; then refused[$program]="refused: a timed run $problem"; fi
          done
        done
        zekoSeconds=$(median < "$work/times-zeko-bmp")
        zekoKilobytes=$(median < "$work/memory-zeko-bmp")
        for program in "${programs[@]}"; do
          if [ -n "${refused[$program]:-}" ]; then
            echo "$(row "$program") ${refused[$program]} | | | |"
            continue
          fi
          seconds=$(median < "$work/times-$program")
          kilobytes=$(median < "$work/memory-$program")
          name=$program
          [ -z "${once[$program]:-}" ] || name="$program (one run)"
          echo "$(row "$program" "$name") $(awk -v s="$seconds" -v k="$kilobytes" -v zs="$zekoSeconds" -v zk="$zekoKilobytes" \
            'BEGIN { printf "%.0f | %.1f | %.2f | %.2f |", s * 1000, k / 1024, s / zs, k / zk }')"
        done
        unset refused once
      done
    done
  done
done
