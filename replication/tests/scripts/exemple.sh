#!/usr/bin/env bash
# A short universal replication, run as an application would: a master and
# a subscriber written by kvdbload, the replication's description (R.ker,
# written by the tests' independent writer), the subscriber initialised
# through the language functions under kvrun (its database the machine's),
# one change made on the master by kvsql, one synchronisation, and the
# subscriber's rows printed by kvsql.
#   exemple.sh <build folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=$(cd "$1" && pwd)
d="$build/exemple-replication"
rm -rf "$d"
mkdir -p "$d/maitre" "$d/abonne" "$d/vide"
printf 'IDClient,Nom\n' > "$d/vide/CLIENT.csv"
"$build/host/db/kvdbload" "$d/maitre/.kvdb" "$here/schema.txt"
"$build/host/db/kvdbload" "$d/abonne/.kvdb" "$here/schema.txt" --csv "$d/vide"
sed "s|@MAITRE@|$d/maitre|" "$here/description.json" > "$d/description.json"
/usr/bin/python3 "$root/replication/universal/tests/ecrit_description.py" desc "$d/description.json" "$d/d.bin"
/usr/bin/python3 "$root/replication/universal/tests/ecrit_description.py" ker "$d/d.bin" "$d/R.ker"
run="$build/host/kvrun"
mod="$build/replication/kv250rpl64.so"
sql() { "$build/sql/kvsql" "$build/sql/kv250sql64.so" "$@"; }
# The master's data file (its header beside its database).
KVRUN_BASE="CLIENT=$d/maitre/client.fic" "$run" "$mod" --script /dev/null
cd "$build"
KVRUN_BASE="CLIENT=$d/abonne/client.fic" "$run" "$mod" --script "$here/initialise.txt"
sql "$d/maitre/.kvdb" "UPDATE CLIENT SET Nom = 'Chloé-Marie' WHERE IDClient = 3"
KVRUN_BASE="CLIENT=$d/abonne/client.fic" "$run" "$mod" --script "$here/synchronise.txt"
sql "$d/abonne/.kvdb" "SELECT IDClient, Nom FROM CLIENT ORDER BY IDClient"
