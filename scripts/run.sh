#!/usr/bin/env bash
# Sets up and builds, then opens Webtrail on the bundled sample site
# ("./scripts/run.sh formsmith" opens Formsmith on the bundled sample database).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
echo "Built programs:"
ls "$here/build/bin"
