#!/usr/bin/env bash
# Registers the sample database as the user data source "Formsmith Sample" of
# the SQLite3 driver (again only when it points elsewhere) and starts the
# built formsmith. Arguments are passed on to formsmith.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build"
program="$build/bin/formsmith"
database="$build/examples/formsmith/formsmith-sample.db"
name="Formsmith Sample"

if [ ! -x "$program" ] || [ ! -f "$database" ]; then
  "$here/scripts/setup.sh"
fi

registered="$(odbcinst -q -s -h -n "$name" 2>/dev/null | sed -n 's/^[Dd][Aa][Tt][Aa][Bb][Aa][Ss][Ee][[:space:]]*=[[:space:]]*//p' | head -n 1 || true)"
if [ "$registered" != "$database" ]; then
  odbcinst -u -s -h -n "$name" >/dev/null 2>&1 || true
  printf '[%s]\nDescription=Formsmith sample shop database\nDriver=SQLite3\nDatabase=%s\n' \
    "$name" "$database" | odbcinst -i -s -h -r >/dev/null
  echo "Registered the data source \"$name\" for $database"
fi

exec "$program" "$@"
