#!/usr/bin/env bash
# What the check's report costs: `webtrail --check` of an HTML tree with only
# the summary (--quiet), with the text, JSON and CSV report. The four runs
# take turns, RUNS rounds, so that a change in the machine's load falls on
# all alike; prints the median wall time of each and its excess over --quiet.
#
#   bench/traversal/report_cost.sh BUILD_DIR [TREE ROOT_DOCUMENT [RUNS [CHECK-OPTION...]]]
#
# TREE defaults to the Python manual (python3.11-doc), ROOT_DOCUMENT to index.html.
set -euo pipefail
build=${1:?usage: report_cost.sh BUILD_DIR [TREE ROOT_DOCUMENT [RUNS [CHECK-OPTION...]]]}
tree=${2:-/usr/share/doc/python3.11/html}
root=${3:-index.html}
runs=${4:-11}
shift $(( $# < 4 ? $# : 4 ))
webtrail="$build/bin/webtrail"
[ -d "$tree" ] || { echo "no tree at $tree (apt-get install python3.11-doc)" >&2; exit 2; }

labels=("--quiet" "text report" "--format json" "--format csv")
options=("--quiet" "" "--format json" "--format csv")
times=$(mktemp)
trap 'rm -f "$times"' EXIT

{ "$webtrail" --check "$tree" "$root" "$@" --quiet 2>&1 || true; } | tail -1
for _ in $(seq "$runs"); do
  for i in "${!options[@]}"; do
    start=$(date +%s.%N)
    # shellcheck disable=SC2086 # the options are words
    "$webtrail" --check "$tree" "$root" "$@" ${options[$i]} > /dev/null 2>&1 || true
    end=$(date +%s.%N)
    echo "$i $(echo "$end - $start" | bc)" >> "$times"
  done
done
median() { awk -v i="$1" '$1 == i { print $2 }' "$times" | sort -n |
           awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
base=$(median 0)
for i in "${!labels[@]}"; do
  m=$(median "$i")
  printf '%-16s %.3f s  %+.1f %%\n' "${labels[$i]}" "$m" "$(echo "($m - $base) * 100 / $base" | bc -l)"
done
