#!/usr/bin/env bash
# Checks the layers' includes, sets up, builds with warnings as errors, checks
# the format and the names (scripts/check-style.py) and runs every test.
# CTest's summary is the last thing printed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
python3 "$here/scripts/check-layers.py" "$here"
"$here/scripts/setup.sh" --tests -DVELQUIN_WERROR=ON
python3 "$here/scripts/check-style.py" --root "$here" --build "$here/build" --jobs "${VELQUIN_JOBS:-$(nproc)}"
export QT_QPA_PLATFORM=offscreen
cd "$here/build"
ctest --output-on-failure -j "${VELQUIN_JOBS:-$(nproc)}" --timeout 600
