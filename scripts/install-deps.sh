#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Zeko need.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libcups2-dev libxcb1-dev libfontconfig-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-apps x11-utils imagemagick openbox icewm
  cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 fontconfig xfonts-base
  clang-14 libclang-rt-14-dev
  dpkg-dev file lintian desktop-file-utils appstream libxml2-utils man-db shared-mime-info
  locales python3
)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# apt-get with its arguments; while another program holds the package
# manager's locks (an update running beside it) it waits, up to ten minutes,
# and tries again. dpkg's own lock it waits for by itself; the package
# lists' lock of an update it does not.
apt_get() {
  local deadline=$((SECONDS + 600)) told="" output
  while true; do
    if output=$($sudo apt-get -o DPkg::Lock::Timeout=600 "$@" 2>&1 < /dev/null); then
      [ -z "$output" ] || echo "$output"
      return 0
    fi
    if ! grep -q -e 'Could not get lock' -e 'Unable to lock' -e 'Unable to acquire the dpkg frontend lock' <<< "$output" ||
       [ "$SECONDS" -ge "$deadline" ]; then
      echo "$output" >&2
      return 1
    fi
    [ -n "$told" ] || echo "Another program is using the package manager; waiting for it to finish..." >&2
    told=1
    sleep 2
  done
}
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The tests of numbers under a locale whose decimal mark is a comma need
# de_DE.UTF-8 generated.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  [ -f /etc/locale.gen ] && $sudo sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)$/\1/' /etc/locale.gen
  grep -qx 'de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen > /dev/null
  $sudo locale-gen > /dev/null
fi
