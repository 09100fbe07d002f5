#!/usr/bin/env bash
# What the check's report costs: `webtrail --check` of an HTML tree with only
# the summary (--quiet), with the text report and with the JSON report, each
# run RUNS times; prints the median wall time of each.
#
#   bench/traversal/report_cost.sh BUILD_DIR [TREE ROOT_DOCUMENT [RUNS]]
#
# TREE defaults to the Python manual (python3.11-doc), ROOT_DOCUMENT to index.html.
set -euo pipefail
build=${1:?usage: report_cost.sh BUILD_DIR [TREE ROOT_DOCUMENT [RUNS]]}
tree=${2:-/usr/share/doc/python3.11/html}
root=${3:-index.html}
runs=${4:-7}
webtrail="$build/bin/webtrail"
[ -d "$tree" ] || { echo "no tree at $tree (apt-get install python3.11-doc)" >&2; exit 2; }

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
timed() {  # label, then the options
  local label=$1; shift
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s.%N)
    "$webtrail" --check "$tree" "$root" "$@" > /dev/null 2>&1 || true
    end=$(date +%s.%N)
    echo "$end - $start" | bc
  done | median | xargs printf '%-22s %.3f s\n' "$label"
}

{ "$webtrail" --check "$tree" "$root" --quiet 2>&1 || true; } | tail -1
timed "--quiet" --quiet
timed "text report"
timed "--format json" --format json
timed "--format csv" --format csv
