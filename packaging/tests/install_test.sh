#!/usr/bin/env bash
# Installs the build into a throwaway prefix, moves the whole installation to
# another folder, and runs the installed programs there: whatever they need
# must come from the installation, found from their own folder.
#
#   install_test.sh BUILD_DIR SOURCE_DIR VERSION LOOKUP_PROBE LIBRARY_VERSION
set -uo pipefail
build="$1" sources="$2" version="$3" probe="$4" library_version="$5"
source "$(dirname "$0")/checks.sh"

if ! cmake --install "$build" --prefix "$work/first" > "$work/install.log" 2>&1; then
  cat "$work/install.log" >&2
  echo "FAIL: cmake --install did not finish" >&2
  exit 1
fi
mv "$work/first" "$work/moved"
prefix="$work/moved"

# Everything in its place.
for file in bin/webtrail bin/webtrail-window bin/formsmith bin/trail32 lib/velquin/Relay.exe \
    "lib/velquin/libtrailnet.so.$library_version" include/velquin/trailnet_api.h \
    share/velquin/formhelp.html share/velquin/srvmain.html share/velquin/site/index.html share/velquin/site-mappings.txt \
    share/velquin/formsmith-sample.db \
    share/man/man1/webtrail.1.gz share/man/man1/webtrail-window.1.gz share/man/man1/formsmith.1.gz share/man/man1/trail32.1.gz \
    share/applications/org.velquin.Webtrail.desktop share/applications/org.velquin.Formsmith.desktop \
    share/metainfo/org.velquin.Webtrail.metainfo.xml share/metainfo/org.velquin.Formsmith.metainfo.xml \
    share/icons/hicolor/scalable/apps/org.velquin.Webtrail.svg \
    share/icons/hicolor/scalable/apps/org.velquin.Formsmith.svg \
    share/doc/velquin-site-tools/copyright share/doc/velquin-site-tools/changelog.gz; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
for program in webtrail webtrail-window formsmith trail32; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done

# Each desktop entry starts an installed program and names an installed icon.
for entry in "$prefix"/share/applications/*.desktop; do
  id="$(basename "$entry" .desktop)"
  program="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")"
  [ -x "$prefix/bin/$program" ] || fail "$id starts \"$program\", which is not installed"
  icon="$(sed -n 's/^Icon=//p' "$entry")"
  for size in scalable 16x16; do
    [ -f "$prefix/share/icons/hicolor/$size/apps/$icon.svg" ] ||
      fail "$id's icon \"$icon\" is not installed in $size"
  done
done

# The library by its plain name, with its SONAME.
soname="lib/velquin/libtrailnet.so.${library_version%%.*}"
expect_equal "libtrailnet.so points at" "libtrailnet.so.${library_version%%.*}" \
  "$(readlink "$prefix/lib/velquin/libtrailnet.so")"
expect_equal "$soname points at" "libtrailnet.so.$library_version" "$(readlink "$prefix/$soname")"
expect_equal "SONAME" "libtrailnet.so.${library_version%%.*}" \
  "$(readelf -d "$prefix/lib/velquin/libtrailnet.so.$library_version" |
     sed -n 's/.*Library soname: \[\(.*\)\].*/\1/p')"

# The versions, Formsmith's without a display.
expect_equal "webtrail --version" "webtrail (Velquin site tools) $version" \
  "$("$prefix/bin/webtrail" --version 2>&1)"
expect_equal "formsmith --version" "formsmith (Velquin site tools) $version" \
  "$(QT_QPA_PLATFORM=offscreen "$prefix/bin/formsmith" --version 2>&1)"

# The installed sample site checks as the one in the source tree does: the
# same snapshot (each site's own folder written as SITE) and summary.
export VELQUIN_SETTINGS_DIR="$work/settings"
"$prefix/bin/webtrail" --check "$prefix/share/velquin/site" index.html --snapshot - \
  > "$work/installed.snp" 2> "$work/installed.err"
installed_status=$?
"$build/bin/webtrail" --check "$sources/examples/site" index.html --snapshot - \
  > "$work/source.snp" 2> "$work/source.err"
source_status=$?
sed -i "s|$prefix/share/velquin/site/|SITE/|g" "$work/installed.snp"
sed -i "s|$sources/examples/site/|SITE/|g" "$work/source.snp"
expect_equal "installed check's exit status" "$source_status" "$installed_status"
expect_equal "installed check's summary" "$(tail -n 1 "$work/source.err")" \
  "$(tail -n 1 "$work/installed.err")"
if ! cmp -s "$work/source.snp" "$work/installed.snp"; then
  fail "the installed site's snapshot differs from the source tree's:"
  diff "$work/source.snp" "$work/installed.snp" >&2
fi
[ -s "$work/installed.snp" ] || fail "the installed check wrote no snapshot"

# The lookups of the programs, from the installation's bin/: the help page,
# the gateway program in the private folder, and the library, which starts
# the installed exporter with nothing on PATH.
cp "$probe" "$prefix/bin/installed_lookups"
lookups="$(PATH="$work/nothing" "$prefix/bin/installed_lookups" "$work/trailnet.txt" 2>&1)"
expect_equal "lookups from bin/" \
  "formsmith help: $prefix/share/velquin/formhelp.html
webtrail help: $prefix/share/velquin/srvmain.html
gateway: $prefix/lib/velquin/Relay.exe
exporter started: 1" "$lookups"
# The installed gateway answers as a CGI program, with nothing but the
# web server's environment.
answer="$(env -i REQUEST_METHOD=GET "$prefix/lib/velquin/Relay.exe" | head -n 1 | tr -d '\r')"
expect_equal "the installed gateway's answer to a GET" "Status: 405 Method Not Allowed" "$answer"
for _ in $(seq 100); do [ -f "$work/trailnet.txt" ] && break; sleep 0.05; done
[ -f "$work/trailnet.txt" ] || fail "the installed trail32 wrote no trailnet.txt"

# The installed window starts (offscreen) and, as at every start outside a
# folder with WFWG.TMP, has its library start the installed exporter, which
# writes the user's own directory list, the installed sample site, into
# trailnet.txt.
mkdir -p "$work/window-settings" "$work/window-start"
printf '%s\n' "$prefix/share/velquin/site" > "$work/window-settings/directories"
(cd "$work/window-start" && PATH="$work/nothing" VELQUIN_SETTINGS_DIR="$work/window-settings" \
   QT_QPA_PLATFORM=offscreen exec "$prefix/bin/webtrail") > "$work/window.log" 2>&1 &
window=$!
exported="$work/window-settings/trailnet.txt"
for _ in $(seq 100); do
  grep -qx "Directory=$prefix/share/velquin/site" "$exported" 2>/dev/null && break
  kill -0 "$window" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$window" 2>/dev/null; then
  kill "$window"
  wait "$window" 2>/dev/null
else
  wait "$window"
  fail "the installed webtrail window ended at start with status $?: $(cat "$work/window.log")"
fi
grep -qx "Directory=$prefix/share/velquin/site" "$exported" 2>/dev/null ||
  fail "the installed window's exporter did not write the sample site into trailnet.txt"

finish "the installation under $prefix works"
