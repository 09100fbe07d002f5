#!/usr/bin/env bash
# Makes the Debian package of the build in a folder of its own and checks
# what apt would see: its name, its dependencies, its files, no maintainer
# scripts, and lintian without errors or warnings.
#
#   package_test.sh BUILD_DIR VERSION
set -uo pipefail
build="$1" version="$2"
source "$(dirname "$0")/checks.sh"

architecture="$(dpkg --print-architecture)"
deb="$work/velquin-site-tools_${version}_${architecture}.deb"
if ! (cd "$build" && cpack -G DEB -B "$work") > "$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack -G DEB did not finish" >&2
  exit 1
fi
if [ ! -f "$deb" ]; then
  fail "no $(basename "$deb"); cpack made: $(cd "$work" && ls ./*.deb 2>/dev/null)"
  exit 1
fi

field() { dpkg-deb -f "$deb" "$1"; }
expect_equal Package velquin-site-tools "$(field Package)"
expect_equal Version "$version" "$(field Version)"
# Found by dpkg-shlibdeps from what the programs link, and the SVG plugins
# that Qt loads at run time for the icons.
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libqt6printsupport6 libodbc2 libodbcinst2 \
    libcurl4 libstdc++6 libc6 libqt6svg6 libre2-9; do
  [[ ", $(field Depends)," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $(field Depends)"
done
expect_equal Recommends libsqliteodbc "$(field Recommends)"

dpkg-deb -e "$deb" "$work/control"
for script in preinst postinst prerm postrm; do
  [ ! -e "$work/control/$script" ] || fail "the package has a $script script"
done

dpkg-deb -c "$deb" | awk '{ print $6 }' > "$work/contents"
for file in ./usr/bin/webtrail ./usr/bin/webtrail-window ./usr/bin/formsmith ./usr/bin/trail32 \
    ./usr/lib/velquin/libtrailnet.so ./usr/lib/velquin/Relay.exe ./usr/share/velquin/site/index.html \
    ./usr/share/velquin/formsmith-sample.db ./usr/share/man/man1/webtrail.1.gz ./usr/share/man/man1/webtrail-window.1.gz \
    ./usr/share/applications/org.velquin.Webtrail.desktop ./usr/share/doc/velquin-site-tools/copyright \
    ./usr/share/icons/hicolor/scalable/apps/org.velquin.Webtrail.svg \
    ./usr/share/icons/hicolor/scalable/apps/org.velquin.Formsmith.svg; do
  grep -qx "$file" "$work/contents" || fail "the package lacks $file"
done
# Stripped, as packages ship programs.
dpkg-deb -x "$deb" "$work/root"
for program in webtrail webtrail-window formsmith trail32; do
  file "$work/root/usr/bin/$program" | grep -q ", stripped" || fail "usr/bin/$program is not stripped"
done

lintian --fail-on error,warning "$deb" > "$work/lintian.log" 2>&1 ||
  fail "lintian: $(grep -v 'running with root privileges' "$work/lintian.log")"

finish "$(basename "$deb") is a sound package ($(stat -c %s "$deb") bytes)"
