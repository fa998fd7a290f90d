#!/usr/bin/env bash
# Prints a chart from the real program on a CUPS queue that writes PDF files,
# and checks the PDF: one page, the job's name, and the chart's frame (on
# through a prepared options file) at the top left of the printable area,
# 19 cm by 14 cm. Usage: print_pdf.sh BUILD_FOLDER
set -euo pipefail

build=$(cd "$1" && pwd)
top=${ZEKO_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
work=$(mktemp -d)
pdfs=$work/pdf
queue_script=$top/scripts/cups-pdf-queue.sh

cleanup() {
  "$queue_script" stop "$pdfs" || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The queue and the default destination belong to the whole machine: runs
# of this test from several build folders take turns.
exec 9> /tmp/zeko-print-pdf.lock
flock 9

"$queue_script" start "$pdfs"

# A chart to print: a few points of a two-column data file.
cd "$work"
printf '; a small test chart\n0 0\n1 2\n2 1\n3 3\n4 2\n' > chart.zko

# The options file: the magic, the built-in options with "Draw frame" on, and
# an empty font record (196 bytes).
le32() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))\\x$(printf %02x $((($1 >> 16) & 255)))\\x$(printf %02x $((($1 >> 24) & 255)))"; }
zeros() { head -c "$1" /dev/zero; }
{
  printf 'ZEKO.INI'
  le32 0                                     # placementValid
  zeros 8                                    # window placement
  le32 0x41980000; le32 0x41600000           # print size 19.0 cm x 14.0 cm
  le32 0; le32 0                             # margins
  le32 0x41600000; le32 0x41200000           # bitmap size 14.0 cm x 10.0 cm
  le32 0x43960000                            # bitmap resolution 300 dpi
  le32 0x00080000; le32 0x000A0000           # text 8 pt, markers 10
  le32 0                                     # useNewAxesValues
  le32 1                                     # drawAxes
  le32 1                                     # drawFrame
  le32 0                                     # thickLines
  le32 1                                     # documentAxes
  le32 0                                     # fontChosen
  le32 1                                     # boxInsteadOfAxes
  le32 0; le32 0                             # centring
  zeros 32                                   # axis range
  printf '\x1d\x01\x1f\x01'                  # axis positions Down (285) and Left (287)
  zeros 12                                   # reserved and the two title slots
  zeros 56                                   # FATTRS
} > zeko.ini
[ "$(stat -c %s zeko.ini)" -eq 196 ] || fail "zeko.ini is $(stat -c %s zeko.ini) bytes"

# Drive the program under its own X display: open the chart, Ctrl+P, Enter
# in the Print dialog, then wait for the queue's PDF.
cat > drive.sh <<'DRIVE'
set -euo pipefail
build=$1 pdfs=$2
"$build/zeko" chart.zko > zeko.log 2>&1 &
zeko=$!
trap 'kill $zeko 2>/dev/null || true' EXIT
find_window() {
  local id="" tries
  for tries in $(seq 100); do
    id=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1) && [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 $zeko 2>/dev/null || { echo "zeko ended early" >&2; return 1; }
    sleep 0.2
  done
  echo "no window named $1" >&2
  return 1
}
main=$(find_window "ZEKO 1.2")
xdotool windowfocus --sync "$main"
xdotool key ctrl+p
dialog=$(find_window "Print")
xdotool windowfocus --sync "$dialog"
xdotool key Return
for tries in $(seq 300); do
  ls "$pdfs"/*.pdf > /dev/null 2>&1 && break
  sleep 0.2
done
DRIVE
xvfb-run -a bash drive.sh "$build" "$pdfs" || fail "driving the program failed: $(cat zeko.log 2>/dev/null)"

# The PDF may still be being written when it appears: wait until the queue is idle.
for tries in $(seq 100); do
  lpstat -o ZekoPDF 2>/dev/null | grep -q . || break
  sleep 0.2
done
shopt -s nullglob
files=("$pdfs"/*.pdf)
[ ${#files[@]} -eq 1 ] || fail "expected one PDF, found ${#files[@]}"
pdf=${files[0]}

info=$(pdfinfo "$pdf")
pages=$(sed -n 's/^Pages: *//p' <<< "$info")
[ "$pages" = 1 ] || fail "the PDF has $pages pages"
grep -q '^Title: .*Print Job' <<< "$info" || fail "the job is not named Print Job: $(grep '^Title' <<< "$info")"
case $(basename "$pdf") in Print_Job*) ;; *) fail "the queue's file $(basename "$pdf") does not carry the job name" ;; esac

# The frame: at 300 dpi a millimetre is 300 / 25.4 pixels. The queue's
# printable area is the whole A4 page, so the frame's top left corner is
# the page's, and the frame spans 190 mm by 140 mm from there.
dpi=300
pdftoppm -r $dpi -gray -singlefile "$pdf" page
image=page.pgm
mm_to_px() { awk -v mm="$1" -v dpi=$dpi 'BEGIN { printf "%d", mm * dpi / 25.4 }'; }
px_to_mm() { awk -v px="$1" -v dpi=$dpi 'BEGIN { printf "%.3f", px * 25.4 / dpi }'; }
# First and last dark pixel of a row or a column of the page, in pixels.
dark_extent() {  # row|column index
  local geometry
  if [ "$1" = row ]; then geometry="$(identify -format %w "$image")x1+0+$2"; else geometry="1x$(identify -format %h "$image")+$2+0"; fi
  convert "$image" -crop "$geometry" +repage -depth 8 txt:- |
    awk -v axis="$1" '/^[0-9]/ { split($1, xy, /[,:]/); pos = (axis == "row") ? xy[1] : xy[2];
                                 g = substr($0, index($0, "gray(") + 5) + 0;
                                 if (g < 128) { if (first == "") first = pos; last = pos } }
                      END { if (first == "") print "none"; else print first, last }'
}
near() {  # measured-pixels expected-mm what
  local mm
  mm=$(px_to_mm "$1")
  awk -v a="$mm" -v b="$2" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d <= 0.5) }' ||
    fail "$3 at $mm mm, expected $2 mm (within 0.5 mm)"
}
read -r left right <<< "$(dark_extent row "$(mm_to_px 70)")"
[ "$left" != none ] || fail "nothing printed across the page at 70 mm from the top"
near "$left" 0 "left frame edge"
near "$right" 190 "right frame edge"
read -r top bottom <<< "$(dark_extent column "$(mm_to_px 95)")"
[ "$top" != none ] || fail "nothing printed down the page at 95 mm from the left"
near "$top" 0 "top frame edge"
near "$bottom" 140 "bottom frame edge"
echo "print_pdf: one page named Print Job, frame $(px_to_mm "$left")..$(px_to_mm "$right") mm by $(px_to_mm "$top")..$(px_to_mm "$bottom") mm"
