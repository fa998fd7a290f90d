#!/usr/bin/env bash
# Checks the Debian package on a clean machine, by hand (it takes minutes and
# needs root and Debian's mirror, so CI does not run it): builds the package,
# makes a fresh Debian 12 system with debootstrap, installs the package there
# with apt-get install ./zeko_*.deb, and checks that the installed zeko
# shows its help and its version and exports a chart, with no display.
# First the package itself: lintian tells no error and no hardening tag, and
# hardening-check (devscripts) finds Debian's hardening in every program
# (control-flow protection aside, which Debian 12's build flags leave out).
#
#   scripts/check-package.sh [BUILD_FOLDER]     (default: build)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
[ "$(id -u)" -eq 0 ] || { echo "run as root: debootstrap and chroot need it" >&2; exit 1; }
for tool in debootstrap:debootstrap lintian:lintian hardening-check:devscripts; do
  command -v "${tool%%:*}" > /dev/null ||
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${tool#*:}" < /dev/null
done

work=$(mktemp -d /var/tmp/zeko-package.XXXXXX)
root=$work/root
cleanup() {
  mountpoint -q "$root/proc" && umount "$root/proc"
  rm -rf "$work"
}
trap cleanup EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/packages" > "$work/cpack.log"
deb=$(ls "$work"/packages/zeko_*.deb)
echo "package: $(basename "$deb")"
lintian --fail-on error "$deb" > /dev/null 2>&1 || { lintian "$deb"; echo "FAIL: lintian reports errors" >&2; exit 1; }
hardening=$(lintian -I --pedantic --tag-display-limit 0 "$deb" 2>&1 | grep ' hardening-' || true)
[ -z "$hardening" ] || { echo "FAIL: the package lacks hardening: $hardening" >&2; exit 1; }
dpkg-deb -x "$deb" "$work/unpacked"
hardening-check --nocfprotection "$work/unpacked/usr/bin/zeko" "$work/unpacked/usr/libexec/zeko/zeko-edit" ||
  { echo "FAIL: hardening-check" >&2; exit 1; }

# The machine's own Debian mirror, else Debian's.
mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2> /dev/null | head -1)
debootstrap --variant=minbase bookworm "$root" "${mirror:-http://deb.debian.org/debian}" > "$work/debootstrap.log" ||
  { tail -20 "$work/debootstrap.log"; exit 1; }
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root DEBIAN_FRONTEND=noninteractive "$@"; }
in_root apt-get update -qq
in_root apt-get install -y -qq "/tmp/$(basename "$deb")" < /dev/null

in_root zeko --version
in_root zeko --help | head -3
in_root sh -c 'cd /tmp && printf "0 1\n1 3\n2 2\n" > rise.zko && zeko --export rise.png rise.zko && zeko --export rise.pdf rise.zko'
[ -s "$root/tmp/rise.png" ] && [ -s "$root/tmp/rise.pdf" ] || { echo "FAIL: the installed zeko wrote no chart" >&2; exit 1; }
echo "PASS: the package installs on a clean Debian 12 and the installed zeko runs"
