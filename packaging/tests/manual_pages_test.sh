#!/usr/bin/env bash
# Each program's manual page names the options its --help names, and no
# other option (--help itself aside: that it answers shows it is there).
#
#   manual_pages_test.sh BIN_DIR MAN_DIR
set -uo pipefail
bin="$1" man="$2"
source "$(dirname "$0")/checks.sh"

long_options() { grep -o -- '--[a-z][a-z-]*[a-z]' | sort -u; }

for program in webtrail formsmith trail32; do
  if ! QT_QPA_PLATFORM=offscreen timeout 20 "$bin/$program" --help > "$work/$program.help" 2>&1; then
    fail "$program --help did not end with status 0: $(cat "$work/$program.help")"
    continue
  fi
  long_options < "$work/$program.help" > "$work/$program.help-options"
  sed 's/\\-/-/g' "$man/$program.1" | long_options > "$work/$program.page-options"
  missing="$(comm -23 "$work/$program.help-options" "$work/$program.page-options" | tr '\n' ' ')"
  [ -z "$missing" ] || fail "$program.1 lacks $missing"
  gone="$(comm -13 "$work/$program.help-options" "$work/$program.page-options" |
          grep -vx -- --help | tr '\n' ' ')"
  [ -z "$gone" ] || fail "$program.1 names $gone, which $program --help does not"
done

finish "the manual pages name the programs' options"
