#!/usr/bin/env bash
# Sets up and builds, then opens Webtrail's window on the bundled sample site.
# Without a display it runs the headless check of the sample site instead.
# "./scripts/run.sh formsmith" opens Formsmith on the bundled sample database.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"

# The windows want a private runtime folder; a session without one (a root
# shell, a bare X display) gets one in the build folder.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$here/build/runtime"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 0700 "$XDG_RUNTIME_DIR"
fi

if [ "${1:-}" = "formsmith" ]; then
  exec "$here/scripts/formsmith-sample.sh"
fi

site="$here/examples/site"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  # The sample has a settings folder of its own, so the user's settings stay
  # as they are. Its server settings are the sample's: one data directory
  # (the sample site) and the sample's editor mappings. "WFWG.TMP" in the
  # folder the window starts in tells it not to ask the exporter for the
  # settings of this machine's web server.
  settings="$here/build/webtrail-sample/settings"
  start="$here/build/webtrail-sample/start"
  mkdir -p "$settings" "$start"
  sed "s|^Directory=.*|Directory=$site/|" "$here/examples/site-mappings.txt" > "$settings/trailnet.txt"
  : > "$start/WFWG.TMP"
  echo "Opening Webtrail on the sample site $site"
  echo "(settings in $settings). Double-click index.html to read its links."
  cd "$start"
  VELQUIN_SETTINGS_DIR="$settings" exec "$here/build/bin/webtrail"
fi

echo "No display: Webtrail's window cannot open here (neither DISPLAY nor WAYLAND_DISPLAY is set)."
echo "Run ./scripts/run.sh from a desktop session to open it. Here is the headless check of the"
echo "sample site instead: each broken target with the pages that link to it, then the summary."
echo
status=0
"$here/build/bin/webtrail" --check "$site" index.html \
  --mappings "$here/examples/site-mappings.txt" || status=$?
case "$status" in
  0) echo "No broken links." ;;
  1) echo "Exit status 1: the sample site has broken links, as it is meant to." ;;
  *) echo "webtrail --check ended with exit status $status" >&2; exit "$status" ;;
esac
