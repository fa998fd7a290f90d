#!/usr/bin/env bash
# Prints a chart from the real program on a CUPS queue that writes PDF files,
# and checks each PDF: one page of the queue's paper, the job's name, and the
# chart's frame (on through a prepared options file), 19 cm by 14 cm, at the
# top left corner of the printable area. The queue prints on A4, on US
# Letter, and on A4 with margins (a PPD whose printable area is smaller than
# the page); then it rejects jobs, and the program must say so and print
# nothing. Usage: print_pdf.sh BUILD_FOLDER
set -euo pipefail
source "$(dirname "$0")/lib/harness.sh"
top=${ZEKO_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
pdfs=$work/pdf
queue=ZekoPDF
queue_script=$top/scripts/cups-pdf-queue.sh

# The X display is the script's own (started before the lock is taken, so
# that the server does not hold it).
start_x_server 1280x1024x24

# The queue and the default destination belong to the whole machine: runs
# of this test from several build folders take turns.
exec 9> /tmp/zeko-print-pdf.lock
flock 9

at_exit '"$queue_script" stop "$pdfs"'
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

# Whether no window, shown or not, has the id and the title Print.
print_window_gone() { ! grep -qx "$1" <<< "$(xdotool search --name "^Print$" 2> /dev/null || true)"; }
# Whether the queue has written a PDF.
pdf_written() { ls "$pdfs"/*.pdf > /dev/null 2>&1; }

# Drives the program on the script's X display: open the chart, Ctrl+P,
# Enter in the Print dialog. "printed": the queue's PDF appears (within 60 s)
# and no message box follows. "refused": a message box named Print follows
# the dialog; OK closes it. The program has ended when the drive does.
print_chart() {  # printed|refused
  "$build/zeko" chart.zko &
  main=$(find_window "^ZEKO 1.2$") || fail "no main window"
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers ctrl+p
  dialog=$(find_window "^Print$") || fail "Ctrl+P opened no Print dialog"
  xdotool windowfocus --sync "$dialog"
  # Enter prints; a box that says the print failed may follow.
  keys_opening_box Return
  poll 30 print_window_gone "$dialog" || fail "Enter did not close the Print dialog"
  if [ "$1" = printed ]; then
    poll 60 pdf_written || fail "no PDF came from the queue"
    box=$(xdotool search --name "^Print$" 2>/dev/null | head -1 || true)
    [ -z "$box" ] || fail "a message box followed a print that succeeded"
  else
    box=$(find_window "^Print$") || fail "no message box said that the print failed"
    xdotool windowfocus --sync "$box"
    wait_reading_time
    xdotool key Return
    gone "^Print$" || fail "the message box stayed open"
  fi
}

print_once() {  # printed|refused
  rm -f "$pdfs"/*.pdf
  drive print_chart "$1"
}

# Whether the queue holds no job.
queue_idle() { [ -z "$(lpstat -o "$queue" 2> /dev/null || true)" ]; }
# Waits (up to 20 s) until the queue holds no job: a job's PDF is written by
# then.
wait_queue_idle() { poll 20 queue_idle || fail "the queue still holds a job: $(lpstat -o "$queue")"; }

# The PDF may still be being written when it appears: waits until the queue
# is idle, then prints the one PDF's name.
the_pdf() {
  wait_queue_idle
  shopt -s nullglob
  local files=("$pdfs"/*.pdf)
  [ ${#files[@]} -eq 1 ] || fail "expected one PDF, found ${#files[@]}"
  echo "${files[0]}"
}

dpi=300
mm_to_px() { awk -v mm="$1" -v dpi=$dpi 'BEGIN { printf "%d", mm * dpi / 25.4 }'; }
px_to_mm() { awk -v px="$1" -v dpi=$dpi 'BEGIN { printf "%.3f", px * 25.4 / dpi }'; }
near() {  # measured-mm expected-mm what
  awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d <= 0.5) }' ||
    fail "$3 at $1 mm, expected $2 mm (within 0.5 mm)"
}
# First and last dark pixel of a row or a column of the page image, in pixels.
dark_extent() {  # image row|column index
  local geometry
  if [ "$2" = row ]; then geometry="$(identify -format %w "$1")x1+0+$3"; else geometry="1x$(identify -format %h "$1")+$3+0"; fi
  convert "$1" -crop "$geometry" +repage -depth 8 txt:- |
    awk -v axis="$2" '/^[0-9]/ { split($1, xy, /[,:]/); pos = (axis == "row") ? xy[1] : xy[2];
                                 g = substr($0, index($0, "gray(") + 5) + 0;
                                 if (g < 128) { if (first == "") first = pos; last = pos } }
                      END { if (first == "") print "none"; else print first, last }'
}

# Checks the PDF of one print: the page in millimetres, and the frame with its
# top left corner at the given place.
check_pdf() {  # what page-width-mm page-height-mm frame-left-mm frame-top-mm
  local what=$1 pdf info pages size
  pdf=$(the_pdf)
  info=$(pdfinfo "$pdf")
  pages=$(sed -n 's/^Pages: *//p' <<< "$info")
  [ "$pages" = 1 ] || fail "$what: the PDF has $pages pages"
  grep -q '^Title: .*Print Job' <<< "$info" || fail "$what: the job is not named Print Job: $(grep '^Title' <<< "$info")"
  case $(basename "$pdf") in Print_Job*) ;; *) fail "$what: the queue's file $(basename "$pdf") does not carry the job name" ;; esac
  read -r width height <<< "$(sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\) pts.*/\1 \2/p' <<< "$info")"
  near "$(awk -v p="$width" 'BEGIN { printf "%.3f", p * 25.4 / 72 }')" "$2" "$what: the page width"
  near "$(awk -v p="$height" 'BEGIN { printf "%.3f", p * 25.4 / 72 }')" "$3" "$what: the page height"

  # At 300 dpi a millimetre is 300 / 25.4 pixels; the frame spans 190 mm by
  # 140 mm from its corner.
  rm -f page.pgm
  pdftoppm -r $dpi -gray -singlefile "$pdf" page
  local left right top bottom
  read -r left right <<< "$(dark_extent page.pgm row "$(mm_to_px "$(awk -v t="$5" 'BEGIN { print t + 70 }')")")"
  [ "$left" != none ] || fail "$what: nothing printed across the page 70 mm below the frame's top"
  near "$(px_to_mm "$left")" "$4" "$what: left frame edge"
  near "$(px_to_mm "$right")" "$(awk -v l="$4" 'BEGIN { print l + 190 }')" "$what: right frame edge"
  read -r top bottom <<< "$(dark_extent page.pgm column "$(mm_to_px "$(awk -v l="$4" 'BEGIN { print l + 95 }')")")"
  [ "$top" != none ] || fail "$what: nothing printed down the page 95 mm right of the frame's left"
  near "$(px_to_mm "$top")" "$5" "$what: top frame edge"
  near "$(px_to_mm "$bottom")" "$(awk -v t="$5" 'BEGIN { print t + 140 }')" "$what: bottom frame edge"
  echo "print_pdf: $what: one page of $width x $height pt named Print Job," \
       "frame $(px_to_mm "$left")..$(px_to_mm "$right") mm by $(px_to_mm "$top")..$(px_to_mm "$bottom") mm"
}

# A4, the queue's paper as it comes: the printable area is the whole page.
print_once printed
check_pdf "A4" 210 297 0 0

# US Letter as the queue's default paper.
lpadmin -p "$queue" -o media-default=Letter
print_once printed
check_pdf "Letter" 215.9 279.4 0 0

# A4 with a printable area a quarter inch in from the sides and half an inch
# from the top and bottom: the chart's corner moves with it.
sed -e 's|^\*ImageableArea A4/A4: .*|*ImageableArea A4/A4: "18 36 577 806"|' \
  /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd > margins.ppd
lpadmin -p "$queue" -P margins.ppd -o media-default=A4 2> /dev/null
print_once printed
check_pdf "A4 with margins" 210 297 6.35 12.7

# A queue that rejects jobs: a message box, and no PDF.
cupsreject "$queue"
print_once refused
wait_queue_idle
shopt -s nullglob
left=("$pdfs"/*.pdf)
[ ${#left[@]} -eq 0 ] || fail "a queue that rejects jobs printed ${#left[@]} PDF"
echo "print_pdf: a queue that rejects jobs: the program said so and nothing was printed"
