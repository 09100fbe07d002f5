#!/usr/bin/env bash
# Sets up and builds, then runs Webtrail on the bundled sample site.
# "./scripts/run.sh formsmith" opens Formsmith on the bundled sample database.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"

if [ "${1:-}" = "formsmith" ]; then
  exec "$here/scripts/formsmith-sample.sh"
fi

# Until the Webtrail window is built, the main job is the headless check: the
# snapshot of the sample site's link tree, then its messages and summary line.
site="$here/examples/site"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
"$here/build/bin/webtrail" --check "$site" index.html \
  --mappings "$here/examples/site-mappings.txt" --snapshot "$work/site.snp" 2> "$work/messages" ||
  status=$?
[ -f "$work/site.snp" ] && tr -d '\r' < "$work/site.snp"
cat "$work/messages"
case "$status" in
  0) echo "No broken links." ;;
  1) echo "Exit status 1: the sample site has broken links, as it is meant to." ;;
  *) echo "webtrail --check ended with exit status $status" >&2; exit "$status" ;;
esac
