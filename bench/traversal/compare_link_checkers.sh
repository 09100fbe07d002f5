#!/usr/bin/env bash
# Webtrail's headless check beside other link checkers on HTML trees that
# Debian installs: the web server manual (apache2-doc), the Python manual
# (python3.11-doc) and the C++ reference (cppreference-doc-en-html, beside
# check-html-links only: the others take many minutes on it). linkinator 7 is
# the last one that runs on Node 20. For each checker: wall time, peak memory,
# and the broken local targets it reports; then the targets where Webtrail and
# linkinator disagree. Last, the figures to watch, each from this run: the
# ratio of check-html-links' wall time to Webtrail's on the two manuals, a
# site of 1000 pages that all link to each other (about 10^6 nodes) with its
# peak memory and memory per node, and link extraction from tag-dense input.
# Run by hand: bench/traversal/compare_link_checkers.sh [BUILD_DIR]
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$repo/build}"
bin="$build/bin"
tools="${VELQUIN_BENCH_TOOLS:-$HOME/.cache/velquin-bench-tools}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

need=()
for p in apache2-doc python3.11-doc cppreference-doc-en-html linkchecker; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ "${#need[@]}" -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi
command -v npm >/dev/null || { echo "npm is needed for linkinator and check-html-links" >&2; exit 2; }
if [ ! -x "$tools/node_modules/.bin/linkinator" ] || [ ! -x "$tools/node_modules/.bin/check-html-links" ]; then
  mkdir -p "$tools"
  (cd "$tools" && npm install --silent --no-audit --no-fund linkinator@7 check-html-links@0.2 >/dev/null)
fi
[ -x "$bin/webtrail" ] && [ -x "$bin/traversal_bench" ] && [ -x "$bin/engine_bench" ] ||
  { echo "build first: $bin" >&2; exit 2; }

timed() {  # LABEL OUTFILE COMMAND...: runs COMMAND with its output in OUTFILE
  local label="$1" file="$2"; shift 2
  "$bin/traversal_bench" --run "$label" -- bash -c '"$@" > "$0" 2>&1' "$file" "$@" |
    tee "$file.time"
}

wall() { awk '{ for (i = 1; i < NF; i++) if ($(i + 1) == "s" && $(i + 2) == "wall") print $i }' "$1"; }

compare() {  # NAME DIRECTORY ROOT [all|yardstick]: yardstick runs check-html-links alone
  local name="$1" dir="$2" root="$3" peers="${4:-all}"
  echo
  echo "== $name: $dir ($(find "$dir" -name '*.htm*' | wc -l) HTML files)"
  timed "webtrail --check" "$out/$name.webtrail" \
    "$bin/webtrail" --check "$dir" "$root" --snapshot "$out/$name.snp"
  if [ "$peers" = all ]; then
    timed "linkchecker" "$out/$name.linkchecker" \
      linkchecker --no-status --no-warnings --threads 1 -o text "file://$dir/$root"
    timed "linkinator" "$out/$name.linkinator" \
      "$tools/node_modules/.bin/linkinator" "$dir" --recurse --format csv \
      --skip '^https?://(?!localhost)'
  fi
  timed "check-html-links" "$out/$name.chl" "$tools/node_modules/.bin/check-html-links" "$dir"
  python3 - "$out" "$name" "$dir" <<'PY'
import csv, os, re, sys, urllib.parse
out, name, root = sys.argv[1], sys.argv[2], sys.argv[3].rstrip('/') + '/'
def read(path):
    if not os.path.exists(path):
        return ''
    with open(path, encoding='utf-8', errors='replace') as f:
        return f.read()

# Webtrail: broken rows of the snapshot, and their distinct files.
rows, block = [], {}
for line in read(f'{out}/{name}.snp').splitlines():
    key, _, value = line.partition('=')
    block[key] = value
    if key == 'Parsed':
        rows.append(block); block = {}
broken_rows = [r for r in rows if r.get('Validated', '').strip() == '1']
webtrail = {os.path.normpath(urllib.parse.unquote(r['Location'] + r['Name'])) for r in broken_rows}
summary = read(f'{out}/{name}.webtrail').strip().splitlines()[-1]

lc = re.search(r'(\d+) errors? found', read(f'{out}/{name}.linkchecker'))
chl = re.search(r'Found (\d+) missing reference targets \(used by (\d+) links\)', read(f'{out}/{name}.chl'))

linkinator, lk_links = set(), 0
text = read(f'{out}/{name}.linkinator')
for rec in csv.reader(text.splitlines()):
    if len(rec) >= 3 and rec[2] == 'BROKEN':
        lk_links += 1
        url = urllib.parse.urlparse(rec[0])
        if url.scheme in ('http', 'https') and url.hostname not in ('localhost', '127.0.0.1'):
            continue
        linkinator.add(os.path.normpath(root + urllib.parse.unquote(url.path).lstrip('/'))
                       if url.scheme else os.path.normpath(urllib.parse.unquote(url.path)))

print(f'  webtrail:         {summary}; {len(broken_rows)} broken links to {len(webtrail)} distinct files')
print(f'  linkchecker:      {lc.group(1) if lc else "?"} broken URLs')
print(f'  linkinator:       {lk_links} broken links to {len(linkinator)} distinct local files')
print('  check-html-links: ' + (f'{chl.group(1)} missing targets used by {chl.group(2)} links'
                                if chl else 'no missing targets reported'))
for label, only in (('only webtrail', webtrail - linkinator), ('only linkinator', linkinator - webtrail)):
    for path in sorted(only)[:10]:
        print(f'    {label}: {path}')
    if len(only) > 10:
        print(f'    {label}: ... {len(only) - 10} more')
PY
}

compare apache /usr/share/doc/apache2-doc/manual/en index.html
compare python /usr/share/doc/python3.11/html index.html
compare cppreference /usr/share/cppreference/doc/html en/index.html yardstick

echo
echo "== a site of 1000 pages that all link to each other"
"$bin/traversal_bench" --wide 1000 | tee "$out/wide.txt"
echo
echo "== link extraction, one core"
"$bin/engine_bench" 64 extraction | tee "$out/extraction.txt"

echo
echo "== figures of this run ($(nproc) cores)"
for name in python cppreference; do
  awk -v name="$name" -v w="$(wall "$out/$name.webtrail.time")" -v c="$(wall "$out/$name.chl.time")" \
    'BEGIN { printf "%-34s %6.2f s against check-html-links %6.2f s: %5.1fx\n", name " manual", w, c, c / w }'
done
awk '/^webtrail --check wide/ { printf "%-34s %6.3f s wall, %s MB peak\n", "10^6 nodes (1000 x 999 links)", $5, $11 }
     /B\/node peak/ { printf "%-34s %s B/node of the peak, %s over a one-page check\n", "", $5, $8 }' \
  "$out/wide.txt"
awk '/tag-dense/ { printf "%-34s %s MB/s\n", "tag-dense extraction", $8 }' "$out/extraction.txt"
