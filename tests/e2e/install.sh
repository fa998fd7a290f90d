#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks every installed file
# with its validator (desktop-file-validate, appstreamcli, man, xmllint and
# update-mime-database for the MIME type); installs into a prefix without
# DESTDIR, which updates the desktop's caches, and uninstalls it again. Then
# the installed program itself: it exports without a display, and under
# Xvfb it finds its help library (F1) and its editor (Ctrl+E) in their
# installed folders. Then builds the Debian package, lists it, runs lintian
# on it (no error, no hardening tag), lets apt resolve its dependencies on
# this machine (a simulation: nothing is installed) and runs the program
# unpacked from it.
set -euo pipefail
source "$(dirname "$0")/lib/harness.sh"

prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
root=$work/root
DESTDIR=$root cmake --install "$build" > "$work/install.log"
top=$root$prefix

# ---- the installed files ------------------------------------------------------
expected="bin/zeko
libexec/zeko/zeko-edit
share/applications/zeko.desktop
share/doc/zeko/changelog.gz
share/doc/zeko/copyright
share/icons/hicolor/128x128/apps/zeko.png
share/icons/hicolor/16x16/apps/zeko.png
share/icons/hicolor/256x256/apps/zeko.png
share/icons/hicolor/32x32/apps/zeko.png
share/icons/hicolor/48x48/apps/zeko.png
share/icons/hicolor/64x64/apps/zeko.png
share/icons/hicolor/scalable/apps/zeko.svg
share/man/man1/zeko.1.gz
share/metainfo/org.example.zeko.metainfo.xml
share/mime/packages/zeko.xml
share/zeko/zeko.hlp"
installed=$(cd "$top" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$expected" ] || fail "installed files differ:$(diff <(echo "$expected") <(echo "$installed") || true)"
[ -x "$top/bin/zeko" ] && [ -x "$top/libexec/zeko/zeko-edit" ] || fail "the programs are not executable"

desktop-file-validate "$top/share/applications/zeko.desktop" || fail "desktop entry"
grep -qx 'Exec=zeko %f' "$top/share/applications/zeko.desktop" || fail "Exec line"
grep -qx 'MimeType=text/x-zeko;' "$top/share/applications/zeko.desktop" || fail "MimeType line"
appstreamcli validate --no-net "$top/share/metainfo/org.example.zeko.metainfo.xml" || fail "metainfo"
grep -q '<image>https://' "$top/share/metainfo/org.example.zeko.metainfo.xml" || fail "no screenshot in the metainfo"

# The manual page: no warning from man, and the sections the page promises.
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
  "$top/share/man/man1/zeko.1.gz" 2>&1 > /dev/null)
[ -z "$warnings" ] || fail "man warns: $warnings"
page=$(MANWIDTH=80 man -l "$top/share/man/man1/zeko.1.gz" 2> /dev/null)
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "DATA FILES" "OPTIONS FILE" FILES "EXIT STATUS" EXAMPLES; do
  grep -qx "$section" <<< "$page" || fail "the manual page has no section $section"
done

# The MIME type: valid XML, and a MIME database built from it alone takes
# *.zko in any case as a text type.
mime=$work/mime
xmllint --noout "$top/share/mime/packages/zeko.xml" || fail "MIME XML"
mkdir -p "$mime/packages"
cp "$top/share/mime/packages/zeko.xml" "$mime/packages/"
# (It notes that the folder is not one the desktop searches; nothing else.)
XDG_DATA_DIRS=$work update-mime-database "$mime" 2>&1 | (! grep .) || fail "update-mime-database complains"
grep -qx '50:text/x-zeko:\*\.zko' "$mime/globs2" || fail "no *.zko glob: $(cat "$mime/globs2")"
grep -qx 'text/x-zeko text/plain' "$mime/subclasses" || fail "not a text subtype"

# The icons: a valid SVG and PNGs of their sizes.
xmllint --noout "$top/share/icons/hicolor/scalable/apps/zeko.svg" || fail "the SVG icon"
for size in 16 32 48 64 128 256; do
  got=$(identify -format '%wx%h' "$top/share/icons/hicolor/${size}x${size}/apps/zeko.png")
  [ "$got" = "${size}x${size}" ] || fail "the ${size} pixel icon is $got"
done
echo "installed files: valid"

# ---- a system install and its uninstall ---------------------------------------
# Without DESTDIR the install updates the desktop's caches, so that *.zko
# files, the desktop entry and the icons are known at once; the uninstall
# target removes what the install put in place and updates them again.
# A prefix that already holds a program, a desktop entry and a MIME
# database of another type, and an empty bin folder: after the install and
# the uninstall it holds that and nothing else.
system=$work/system
mkdir -p "$system/bin" "$system/share/applications" "$system/share/mime/packages" "$system/share/doc/other"
printf '#!/bin/sh\n' > "$system/share/doc/other/run"
cat > "$system/share/mime/packages/other.xml" <<'MIME'
<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="text/x-other"><comment>Other</comment><glob pattern="*.other"/></mime-type>
</mime-info>
MIME
XDG_DATA_DIRS=$system/share update-mime-database "$system/share/mime" > /dev/null 2>&1
before=$(cd "$system" && find . | LC_ALL=C sort)
cmake --install "$build" --prefix "$system" > "$work/system-install.log"
cmake --install "$build" --prefix "$system" > "$work/system-install.log"  # a second install changes nothing
grep -qx '50:text/x-zeko:\*\.zko' "$system/share/mime/globs2" 2> /dev/null ||
  fail "the install left the MIME database without *.zko"
grep -qx 'text/x-zeko=zeko.desktop;' "$system/share/applications/mimeinfo.cache" 2> /dev/null ||
  fail "the install left the desktop entries' MIME cache without zeko.desktop"
[ -s "$system/share/icons/hicolor/icon-theme.cache" ] || fail "the install made no icon cache"
cmake --build "$build" --target uninstall > "$work/uninstall.log" || fail "uninstall: $(cat "$work/uninstall.log")"
left=$(cd "$system" && find . -type f \( -name '*zeko*' -o -path './bin/*' -o -path './libexec/*' \) | sort)
[ -z "$left" ] || fail "the uninstall left: $left"
[ ! -e "$system/share/zeko" ] && [ ! -e "$system/libexec/zeko" ] && [ ! -e "$system/share/doc/zeko" ] ||
  fail "the uninstall left the program's folders"
! grep -rq zeko "$system/share" || fail "the caches still name zeko: $(grep -rl zeko "$system/share")"
after=$(cd "$system" && find . | LC_ALL=C sort)
[ "$after" = "$before" ] || fail "the uninstall left the prefix otherwise:$(diff <(echo "$before") <(echo "$after") || true)"
grep -qx '50:text/x-other:\*\.other' "$system/share/mime/globs2" || fail "the other type left the MIME database"
echo "system install: caches updated; uninstall: the prefix as it was"

# ---- the installed program ----------------------------------------------------
# In a folder of its own, with no help library, and with no display.
run=$work/run
mkdir "$run"
printf '0 1\n1 3\n2 2\n' > "$run/rise.zko"
(cd "$run" && env -u DISPLAY "$top/bin/zeko" --version) | grep -qx "zeko $version" || fail "--version"
(cd "$run" && env -u DISPLAY "$top/bin/zeko" --export rise.png rise.zko) || fail "the installed zeko does not export"
[ -s "$run/rise.png" ] || fail "no rise.png"

help_and_editor() {
  cd run
  # A PATH without E.EXE or zeko-edit: the editor comes from the helper folder.
  PATH=/usr/bin:/bin "$top/bin/zeko" rise.zko &
  main=$(find_window "^ZEKO 1.2$") || fail "no main window"
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers F1
  find_window "^Zeko Help" > /dev/null || fail "F1 showed no help: the help library was not found"
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers ctrl+e
  find_window "zeko-edit" > /dev/null || fail "Ctrl+E started no editor"
}

start_x_server 800x600x24
drive help_and_editor
echo "installed program: help and editor found"

# ---- the Debian package -------------------------------------------------------
packages=$work/packages
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$packages" > "$work/cpack.log" || {
  cat "$work/cpack.log"
  fail "cpack"
}
arch=$(dpkg --print-architecture)
deb=$packages/zeko_${version}_${arch}.deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$packages")"
dpkg-deb -c "$deb"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libcups2 qt6-qpa-plugins; do
  grep -q "$library" <<< "$depends" || fail "the package does not depend on $library"
done
lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true
lintian --fail-on error "$deb" > /dev/null 2>&1 || fail "lintian reports errors"
# Debian's hardening: lintian tells a binary without it at any level.
# Fortification is only in the optimised builds without the sanitizers.
unfortified='^$'
if [ "$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")" = Debug ] ||
  grep -qx 'ZEKO_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" || grep -qx 'ZEKO_TSAN:BOOL=ON' "$build/CMakeCache.txt"; then
  unfortified='hardening-no-fortify-functions'
fi
hardening=$(lintian -I --pedantic --tag-display-limit 0 "$deb" 2>&1 | grep ' hardening-' | grep -v "$unfortified" || true)
[ -z "$hardening" ] || fail "the package lacks hardening: $hardening"
apt-get install -s "$deb" > "$work/apt.log" 2>&1 || {
  cat "$work/apt.log"
  fail "apt cannot install the package"
}
unpacked=$work/unpacked
dpkg-deb -x "$deb" "$unpacked"
env -u DISPLAY "$unpacked/usr/bin/zeko" --help | grep -q '^Usage: zeko' || fail "the packaged zeko shows no help"
(cd "$run" && env -u DISPLAY "$unpacked/usr/bin/zeko" --export packaged.png rise.zko) || fail "the packaged zeko"
cmp "$run/rise.png" "$run/packaged.png" || fail "the packaged zeko draws another chart"
echo "PASS"
