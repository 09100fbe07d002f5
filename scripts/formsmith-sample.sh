#!/usr/bin/env bash
# Starts the built formsmith on the bundled sample database, with settings of
# its own: the folder build/formsmith-sample/ holds its formsmith.ini,
# wizard.ini, a copy of the sample database (made once, so that the rows a
# form adds stay there and the build's own stays as it was made) and the
# odbc.ini (unixODBC's ODBCINI) in which the copy is registered as the data
# source "Formsmith Sample" of the SQLite3 driver. The user's own ~/.odbc.ini
# and settings are left alone. Forms saved into build/formsmith-sample/forms/
# are served by scripts/formsmith-serve.sh. Arguments are passed on to
# formsmith.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build"
program="$build/bin/formsmith"
made="$build/examples/formsmith/formsmith-sample.db"
name="Formsmith Sample"

if [ ! -x "$program" ] || [ ! -f "$made" ]; then
  "$here/scripts/setup.sh"
fi

export VELQUIN_SETTINGS_DIR="$build/formsmith-sample"
database="$VELQUIN_SETTINGS_DIR/formsmith-sample.db"
export ODBCINI="$VELQUIN_SETTINGS_DIR/odbc.ini"
# The folder of wizard.ini that scripts/formsmith-serve.sh hands the
# gateway, and the folder it serves the saved forms from.
export VELQUIN_WIZARD_DIR="$VELQUIN_SETTINGS_DIR"
mkdir -p "$VELQUIN_SETTINGS_DIR/forms"
[ -f "$database" ] || cp "$made" "$database"

# Registered again only when it points elsewhere.
registered="$(odbcinst -q -s -h -n "$name" 2>/dev/null | sed -n 's/^[Dd][Aa][Tt][Aa][Bb][Aa][Ss][Ee][[:space:]]*=[[:space:]]*//p' | head -n 1 || true)"
if [ "$registered" != "$database" ]; then
  odbcinst -u -s -h -n "$name" >/dev/null 2>&1 || true
  printf '[%s]\nDescription=Formsmith sample shop database\nDriver=SQLite3\nDatabase=%s\n' \
    "$name" "$database" | odbcinst -i -s -h -r >/dev/null
  echo "Registered the data source \"$name\" for $database in $ODBCINI"
fi

exec "$program" "$@"
