#!/usr/bin/env bash
# Run by hand, as root, with Debian's package servers in reach (not in CI):
# makes the Debian package of a build, installs it with apt-get into a fresh
# minimal Debian 12 system (debootstrap), runs the installed programs there,
# removes the package again and reports any file it left behind.
#
#   packaging/clean-install-check.sh [BUILD_DIR] [SYSTEM_DIR]
#
# BUILD_DIR defaults to build/. SYSTEM_DIR keeps the minimal system for the
# next run (made there when empty); without it a temporary one is made and
# removed at the end.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
system="${2:-}"
[ "$(id -u)" -eq 0 ] || { echo "clean-install-check: run as root (chroot, debootstrap)" >&2; exit 2; }
command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap >/dev/null

work="$(mktemp -d)"
keep_system=1
if [ -z "$system" ]; then
  system="$work/system"
  keep_system=0
fi
mkdir -p "$system"
system="$(cd "$system" && pwd)"
cleanup() {
  for mounted in "$system/dev/pts" "$system/proc"; do
    if mountpoint -q "$mounted" && ! umount "$mounted"; then
      echo "clean-install-check: $mounted is still mounted; $work is left as it is" >&2
      return
    fi
  done
  if [ "$keep_system" -eq 0 ]; then rm -rf "$system"; fi
  rm -rf "$work"
}
trap cleanup EXIT

(cd "$build" && cpack -G DEB -B "$work") > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; exit 1; }
deb="$(ls "$work"/velquin-site-tools_*.deb)"
echo "Package: $(basename "$deb"), $(stat -c %s "$deb") bytes," \
     "installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"
echo "lintian:"
lintian -I "$deb" 2>&1 | grep -v "running with root privileges" | sed 's/^/  /' || true

if [ ! -x "$system/usr/bin/apt-get" ]; then
  echo "Making a minimal Debian 12 system in $system"
  debootstrap --variant=minbase bookworm "$system" > "$work/debootstrap.log" 2>&1 ||
    { tail -n 20 "$work/debootstrap.log" >&2; exit 1; }
fi
cp /etc/resolv.conf "$system/etc/resolv.conf"
mount -t proc proc "$system/proc"
mount --bind /dev/pts "$system/dev/pts"
cp "$deb" "$system/tmp/"

# Inside: install with the recommendations, run, remove, look for leftovers.
chroot "$system" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    DEBIAN_FRONTEND=noninteractive /bin/bash -euo pipefail -c '
  deb="/tmp/'"$(basename "$deb")"'"
  apt-get update -qq
  apt-get install -y -qq "$deb" > /tmp/install.log 2>&1 || { cat /tmp/install.log; exit 1; }
  echo "Installed with $(grep -c "^Setting up" /tmp/install.log) packages set up"
  webtrail --version
  QT_QPA_PLATFORM=offscreen formsmith --version
  status=0
  webtrail --check /usr/share/velquin/site index.html > /dev/null 2> /tmp/check.err || status=$?
  echo "webtrail --check /usr/share/velquin/site index.html: exit $status, $(tail -n 1 /tmp/check.err)"
  [ "$status" -le 1 ] || exit 1
  dpkg -L velquin-site-tools > /tmp/files
  apt-get remove -y -qq velquin-site-tools > /dev/null
  dpkg-query -W -f="\${Status}\n" velquin-site-tools 2>/dev/null | grep -q . &&
    { echo "velquin-site-tools is still known to dpkg"; exit 1; }
  left=0
  while read -r f; do
    if [ -e "$f" ] && [ ! -d "$f" ]; then echo "left behind: $f"; left=1; fi
  done < /tmp/files
  [ "$left" -eq 0 ] && echo "Removed: no file left behind"
  exit "$left"
'
