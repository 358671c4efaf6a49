#!/usr/bin/env bash
# bench.sh [regex]: builds every benchmark in Release (clang, -DKV_BENCH=ON
# -DKV_TESTS=OFF, in build-bench beside the sources, or BENCH_BUILD_DIR),
# runs them one after the other, each pinned to one core (BENCH_CORE, by
# default the last one), and prints one table of every ratio a benchmark
# reports against its peer: area, program, workload, size, counter, ratio
# (ours over the peer's: above 1 is slower), and for the workloads run at
# several sizes the growth of the time per unit from the size before (1.0:
# linear). The regex, when given, keeps the programs whose name it matches
# (kvgui_bench_ouverture, kvxml_ ...). Each program's JSON output is kept in
# the build folder's bench-results/. BENCH_ARGS passes more options to every
# program (--benchmark_min_time=0.05 for a quicker pass).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${BENCH_BUILD_DIR:-$root/build-bench}
filtre=${1:-}
core=${BENCH_CORE:-$(( $(nproc) - 1 ))}
bash "$root/scripts/install-deps.sh"
# The build's output goes to the standard error: the table is the output.
CC=${CC:-clang} CXX=${CXX:-clang++} TARGETS=kv_benchmarks bash "$root/scripts/build.sh" "$dir" \
  -DCMAKE_BUILD_TYPE=Release -DKV_BENCH=ON -DKV_TESTS=OFF >&2
resultats="$dir/bench-results"
rm -rf "$resultats"
mkdir -p "$resultats"
export QT_QPA_PLATFORM=offscreen
echecs=()
while read -r nom chemin; do
  [ -n "$nom" ] || continue
  if [ -n "$filtre" ] && ! [[ $nom =~ $filtre ]]; then continue; fi
  echo "==== $nom (core $core)" >&2
  # A program runs from its own folder (some read fixtures beside them);
  # one that fails is reported and the others still run.
  # shellcheck disable=SC2086
  if ! (cd "$(dirname "$chemin")" && taskset -c "$core" "$chemin" --benchmark_format=json \
        --benchmark_out="$resultats/$nom.json" --benchmark_out_format=json ${BENCH_ARGS:-} >/dev/null); then
    echecs+=("$nom")
  fi
done < "$dir/benchmarks.txt"
/usr/bin/python3 - "$resultats" <<'EOF'
# The table: every counter named "ratio", "rapport" or "x_<peer>" of every
# row, with the growth between sizes of the rows of one workload.
import json, os, re, sys
dossier = sys.argv[1]
lignes = []
for f in sorted(os.listdir(dossier)):
    if not f.endswith('.json'):
        continue
    prog = f[:-5]
    try:
        with open(os.path.join(dossier, f)) as h:
            d = json.load(h)
    except (OSError, ValueError):
        continue
    m = re.match(r'kv([a-z0-9]+?)_', prog)
    zone = m.group(1) if m else prog
    bancs = [b for b in d.get('benchmarks', []) if b.get('run_type', 'iteration') == 'iteration']
    # A workload's name without its size and options; the size is its first
    # numeric argument.
    def famille(nom):
        parties = nom.split('/')
        base = [parties[0]]
        taille = None
        for p in parties[1:]:
            if taille is None and re.fullmatch(r'\d+', p):
                taille = int(p)
            elif not re.fullmatch(r'(manual|real)_time|iterations:\d+|repeats:\d+|min_time:.*|threads:\d+', p):
                base.append(p)
        return '/'.join(base), taille
    # Arguments below 8 name variants (0: integers, 1: strings ...), not
    # sizes: no growth between them.
    temps = {}
    for b in bancs:
        fam, taille = famille(b['name'])
        if taille is not None and taille >= 8:
            temps.setdefault(fam, {})[taille] = b.get('real_time', 0) / taille
    for b in bancs:
        fam, taille = famille(b['name'])
        croissance = ''
        if taille is not None and taille >= 8 and fam in temps:
            avant = [t for t in temps[fam] if t < taille]
            if avant and temps[fam][max(avant)] > 0:
                croissance = '%.2f' % (temps[fam][taille] / temps[fam][max(avant)])
        for cle, v in b.items():
            if not isinstance(v, (int, float)) or isinstance(v, bool):
                continue
            if cle in ('ratio', 'rapport') or cle.startswith('x_'):
                lignes.append((zone, prog, fam, '' if taille is None else str(taille), cle, '%.3g' % v, croissance))
        # Rows without a ratio of their own still show their growth.
        if croissance and not any(k in ('ratio', 'rapport') or k.startswith('x_') for k in b):
            lignes.append((zone, prog, fam, str(taille), '', '', croissance))
titres = ('area', 'program', 'workload', 'size', 'counter', 'ratio', 'growth')
larg = [max([len(t)] + [len(l[i]) for l in lignes]) for i, t in enumerate(titres)]
fmt = '  '.join('%%-%ds' % n for n in larg)
print(fmt % titres)
print(fmt % tuple('-' * n for n in larg))
for l in lignes:
    print(fmt % l)
EOF
if [ ${#echecs[@]} -gt 0 ]; then
  echo "failed: ${echecs[*]}" >&2
  exit 1
fi
