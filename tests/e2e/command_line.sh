#!/usr/bin/env bash
# The real zeko's command line beside its window. Under Xvfb the window
# exports examples/sine.zko through File, Export at 150 dpi and 8 x 6 cm and
# saves its options; then, with no display at all, zeko --export writes the
# same chart from the options that the window saved: the BMP is the window's
# byte for byte, the PNG is the page in colour at 150 dpi, the PDF and the SVG
# are one page of 8 x 6 cm that holds the chart's labels as text. A data file
# piped in makes the chart piped out; titles are escaped in the documents.
# Only a print loads the printing library. Bad input gets its message and
# exit status and leaves an old file alone.
set -euo pipefail
source "$(dirname "$0")/lib/harness.sh"
zeko=$build/zeko
top=${ZEKO_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}

cp "$top/examples/sine.zko" "$work/"
cp "$build/zeko.hlp" "$work/"

export_from_window() {
  "$zeko" sine.zko &
  main=$(find_window "^ZEKO 1.2$") || fail "no main window"
  xdotool windowfocus --sync "$main"
  export_through_dialog 150 8 6 "$PWD/window.bmp"
  gone "^Done$" || fail "the notice stayed"
  save_options "$main"
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers alt+F4
  wait
}

start_x_server 800x600x24
drive export_from_window
[ -s "$work/window.bmp" ] || fail "the window wrote no bitmap"

cd "$work"
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$build/zeko" "$@"; }
for format in bmp png pdf svg; do
  nodisplay --export "chart.$format" sine.zko || fail "--export chart.$format"
done

# The bitmap and the image.
cmp window.bmp chart.bmp || fail "the command line's BMP differs from the window's"
[ "$(identify -format '%wx%h' chart.bmp)" = "480x354" ] || fail "BMP size $(identify -format '%wx%h' chart.bmp)"
# The PNG: 8 x 6 cm at 150 dpi, eight-bit colour (RGB, colour type 2, or
# a palette, 3) with some colour in it, on white.
[ "$(identify -format '%wx%h' chart.png)" = "472x354" ] || fail "PNG size $(identify -format '%wx%h' chart.png)"
case "$(od -A n -t u1 -j 24 -N 2 chart.png | tr -s ' ')" in " 8 2" | " 8 3") ;; *) fail "the PNG is not a colour image" ;; esac
[ "$(convert chart.png -colorspace HSL -channel G -separate -format '%[fx:maxima>0]' info:)" = 1 ] ||
  fail "the PNG has no colour in it"
[ "$(convert chart.png -format '%[pixel:p{0,0}]' info:)" = "srgb(255,255,255)" ] || fail "the PNG is not on white"

# A generated data file piped through: the same image as from the file, and
# in the colour asked for.
awk 'BEGIN { for (i = 0; i <= 100; i++) printf "%g %g\n", i / 10, sin(i / 10) }' > wave.zko
awk 'BEGIN { for (i = 0; i <= 100; i++) printf "%g %g\n", i / 10, sin(i / 10) }' |
  nodisplay --export - --format png - > piped.png || fail "the pipe ended with $?"
nodisplay --export wave.png -- wave.zko || fail "--export wave.png"
[ "$(identify -format '%m %wx%h' piped.png)" = "PNG 472x354" ] || fail "the pipe gave $(identify piped.png)"
[ "$(compare -metric AE wave.png piped.png null: 2>&1)" = 0 ] || fail "the piped chart differs from the file's"
red() { convert "$1" txt:- | grep -c '#FF0000' || true; }
[ "$(red piped.png)" = 0 ] || fail "a black graph has red pixels"
awk 'BEGIN { for (i = 0; i <= 100; i++) printf "%g %g\n", i / 10, sin(i / 10) }' |
  nodisplay -o - --format=png --color red --marker CIRCLE --box --x-title 'x [s]' - > red.png || fail "the red pipe"
[ "$(red red.png)" -gt 100 ] || fail "the red graph has $(red red.png) red pixels"
# /dev/stdin on a pipe and a named pipe are read as well.
cat wave.zko | nodisplay --export stdin.png /dev/stdin || fail "/dev/stdin on a pipe"
mkfifo fifo.zko
timeout 20 sh -c 'cat wave.zko > fifo.zko' &  # ends even when no one reads
writer=$!
nodisplay --export fifo.png fifo.zko || fail "a named pipe"
wait "$writer"
for image in stdin.png fifo.png; do
  [ "$(compare -metric AE wave.png $image null: 2>&1)" = 0 ] || fail "$image differs from the file's chart"
done
rm wave.zko wave.png piped.png red.png stdin.png fifo.png fifo.zko
echo "pipes: a generated file piped through gives the file's chart, in its colour"

# A title with the characters XML and PDF mark up, in the file's name, the
# document title and the axis titles: the SVG still parses and says them.
odd='R&D <"1"> '"'"'\ (x)'
nodisplay --export "$odd.svg" --x-title "$odd" sine.zko || fail "--export of the odd name"
xmllint --noout "$odd.svg" || fail "the SVG of the odd name does not parse"
[ "$(xmllint --xpath 'string(/*[local-name()="svg"]/*[local-name()="title"])' "$odd.svg")" = "$odd.svg" ] ||
  fail "the SVG is titled $(xmllint --xpath 'string(//*[local-name()="title"])' "$odd.svg")"
python3 -c 'import sys, xml.etree.ElementTree as t; t.parse(sys.argv[1])' "$odd.svg" || fail "python reads no SVG"
xmllint --xpath '//*[local-name()="text"]/text()' "$odd.svg" | grep -qF 'R&amp;D' || fail "the SVG lost the x title"
nodisplay --export odd.pdf --title "$odd" sine.zko || fail "--export odd.pdf"
[ "$(pdfinfo odd.pdf | sed -n 's/^Title: *//p')" = "$odd" ] || fail "the PDF is titled $(pdfinfo odd.pdf | sed -n 's/^Title: *//p')"
rm "$odd.svg" odd.pdf
echo "titles: escaped in the SVG and the PDF"

# The documents: one page of 8 x 6 cm (226.77 x 170.08 points; Qt's PDF
# writer keeps whole points), the labels as text.
labels="0.8 0.4 -0.6 14"
read -r width height < <(pdfinfo chart.pdf | sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\) pts.*/\1 \2/p')
awk -v w="$width" -v h="$height" 'BEGIN { exit !(w > 226.2 && w < 227.3 && h > 169.5 && h < 170.6) }' ||
  fail "the PDF page is $width x $height points"
[ "$(pdfinfo chart.pdf | sed -n 's/^Pages: *//p')" = 1 ] || fail "the PDF has more than one page"
text=$(pdftotext chart.pdf - | tr -s ' \n\f' '\n\n\n')
for label in $labels; do grep -qx -- "$label" <<< "$text" || fail "the PDF holds no label $label"; done

xmllint --noout chart.svg || fail "the SVG does not parse"
svgSize=$(xmllint --xpath 'concat(/*[local-name()="svg"]/@width, " ", /*[local-name()="svg"]/@height)' chart.svg)
[ "$svgSize" = "80mm 60mm" ] || fail "the SVG is $svgSize"
svgText=$(xmllint --xpath '//*[local-name()="text"]/text()' chart.svg | tr -s ' \n' '\n\n')
for label in $labels; do grep -qx -- "$label" <<< "$svgText" || fail "the SVG holds no label $label"; done
echo "formats: the window's bitmap, its pixels, one page of 8 x 6 cm with its labels"

# The printing library is loaded only when a print needs it: an export does
# not load it, a print does (here on a scheduler socket that does not exist).
LD_DEBUG=files nodisplay --export loads.bmp sine.zko 2> loads.txt || fail "--export loads.bmp"
! grep -q "file=libcups" loads.txt || fail "an export loaded libcups"
LD_DEBUG=files CUPS_SERVER="$work/no-scheduler" nodisplay --print sine.zko 2> loads.txt && fail "a print without a scheduler succeeded"
grep -q "file=libcups" loads.txt || fail "a print did not load libcups"
# A libcups that cannot be loaded is a print service that is not there.
mkdir nocups
: > nocups/libcups.so.2
got=0
LD_LIBRARY_PATH="$work/nocups" nodisplay --print sine.zko 2> loads.txt || got=$?
[ "$got" = 1 ] || fail "a print without a loadable libcups ended with $got"
[ "$(cat loads.txt)" = "zeko: The print service is not running or does not answer." ] ||
  fail "a print without a loadable libcups told: $(cat loads.txt)"
rm -r loads.bmp loads.txt nocups
echo "libcups: not loaded by an export, loaded by a print, missing is no print service"

# Bad input: the message names the file, the status says it failed, and the
# old file stays as it was.
echo "an old chart" > old.png
expect_failure() {
  local status=$1 message=$2
  shift 2
  local got=0
  nodisplay "$@" 2> err.txt || got=$?
  [ "$got" = "$status" ] || fail "zeko $* ended with $got, not $status"
  [ "$(cat err.txt)" = "$message" ] || fail "zeko $* told: $(cat err.txt)"
  [ "$(cat old.png)" = "an old chart" ] || fail "zeko $* changed old.png"
}
printf '1 2\n' > single.zko
expect_failure 1 "zeko: single.zko: The file format was not recognized." --export old.png single.zko
expect_failure 1 "zeko: gone.zko: No such file or directory" --export old.png sine.zko gone.zko
# A file too large for the memory the process may have is told as such,
# where the same limit lets a small file load (a binary built with a
# sanitizer cannot start under it at all, and skips this).
awk 'BEGIN { for (i = 0; i < 6000000; i++) print "1 2" }' > large.zko
if (ulimit -v 120000 && nodisplay --export small.bmp sine.zko 2> /dev/null); then
  (ulimit -v 120000 && expect_failure 1 "zeko: large.zko: there is not enough memory to load this file" \
    --export old.png large.zko)
fi
rm -f large.zko small.bmp
expect_failure 2 "zeko: invalid size '1000x1000' for '--size': a page side is from 0.01 to 327.67 cm
Try 'zeko --help' for more information." --export old.png --size 1000x1000 --dpi 10000 sine.zko
expect_failure 2 "zeko: unrecognized option '--output'
Try 'zeko --help' for more information." --output old.png sine.zko
expect_failure 2 "zeko: invalid argument 'sideways' for '--x-axis': down or origin
Try 'zeko --help' for more information." --export old.png --x-axis sideways sine.zko
printf 'ZEKO.INI' > zeroed.ini
head -c 188 /dev/zero >> zeroed.ini
expect_failure 1 "zeko: zeroed.ini: not a usable options file: the x-axis position is 0" \
  --options zeroed.ini --export old.png sine.zko
rm zeroed.ini
[ -z "$(ls -A | grep '^\.')" ] || fail "a temporary file was left: $(ls -A | grep '^\.')"
echo "PASS"
