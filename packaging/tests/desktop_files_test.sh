#!/usr/bin/env bash
# The desktop entries, AppStream metainfo, manual pages and changelog pass
# their validators and name the programs and the version of this build.
#
#   desktop_files_test.sh PACKAGING_DIR VERSION
set -uo pipefail
packaging="$1" version="$2"
source "$(dirname "$0")/checks.sh"

for entry in "$packaging"/desktop/*.desktop; do
  id="$(basename "$entry" .desktop)"
  report="$(desktop-file-validate "$entry" 2>&1)" || fail "desktop-file-validate $id: $report"
  [ -z "$report" ] || fail "desktop-file-validate $id says: $report"
  program="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")"
  [ -f "$packaging/man/$program.1" ] || fail "$id starts \"$program\", which has no manual page"
  metainfo="$packaging/desktop/$id.metainfo.xml"
  if [ ! -f "$metainfo" ]; then
    fail "$id has no metainfo"
    continue
  fi
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "$id's metainfo does not launch $id.desktop"
  grep -q "<binary>$program</binary>" "$metainfo" || fail "$id's metainfo does not provide $program"
  grep -q "<release version=\"$version\"" "$metainfo" ||
    fail "$id's metainfo has no release $version"
done

for metainfo in "$packaging"/desktop/*.metainfo.xml; do
  report="$(appstreamcli validate --no-net "$metainfo" 2>&1)" ||
    fail "appstreamcli validate $(basename "$metainfo"): $report"
done

for page in "$packaging"/man/*.1; do
  report="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$page" 2>&1 >/dev/null)"
  [ -z "$report" ] || fail "$(basename "$page") has roff warnings: $report"
done

first="$(head -n 1 "$packaging/debian/changelog")"
[[ "$first" == "velquin-site-tools ($version) "* ]] ||
  fail "debian/changelog starts [$first], not with version $version"

finish "desktop entries, metainfo, manual pages and changelog are valid"
