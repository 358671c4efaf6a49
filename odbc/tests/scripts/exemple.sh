#!/usr/bin/env bash
# An iodbctest session over the towns (sql/tests/fixtures/villes), loaded by
# kvdbload as a directory of data files: the manager's odbcinst.ini and
# odbc.ini are written in a folder of their own (ODBCINI, ODBCINSTINI and
# HOME point at it, so that no user file leaks in), the session runs a
# query and quits. Usage: exemple.sh <build directory>; in a build with the
# sanitizers, KV_PRECHARGE names their runtime, which iodbctest loads first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
dossier="$build/exemple-odbc"
rm -rf "$dossier" && mkdir -p "$dossier/home"
"$build/host/db/kvdbload" "$dossier/villes" "$root/sql/tests/fixtures/villes/schema.txt" --data-files
cat > "$dossier/odbcinst.ini" <<FIN
[ODBC Drivers]
KV250 = Installed

[KV250]
Driver = $build/odbc/pilote/kv250nqo64.so
FIN
cat > "$dossier/odbc.ini" <<FIN
[ODBC Data Sources]
villes = KV250

[villes]
Driver = KV250
RepFic = $dossier/villes
FIN
printf 'SELECT Nom, Habitants FROM Ville WHERE Habitants > 100000 ORDER BY Nom\nquit\n' |
  env HOME="$dossier/home" ODBCINI="$dossier/odbc.ini" ODBCINSTINI="$dossier/odbcinst.ini" LC_ALL=C.UTF-8 \
    ${KV_PRECHARGE:+LD_PRELOAD="$KV_PRECHARGE" ASAN_OPTIONS=detect_leaks=0:intercept_tls_get_addr=0} iodbctest "DSN=villes" 2>&1 | grep -v '^$' | grep -v 'IM004'
