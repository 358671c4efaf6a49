#!/usr/bin/env bash
# A nomadic universal replication, run as an application would: the master
# (written by kvdbload) behind the loopback replication server in a process
# of its own (kvrplmaitre, started here: its first line is its address), a
# subscriber initialised from nothing through the language functions under
# kvrun (its database the machine's), one change made on each side by kvsql,
# one synchronisation, and both sides' rows printed by kvsql.
#   nomade.sh <build folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=$(cd "$1" && pwd)
d="$build/nomade-replication"
rm -rf "$d"
mkdir -p "$d/maitre" "$d/abonne" "$d/vide" "$d/srv"
printf 'IDClient,Nom\n' > "$d/vide/CLIENT.csv"
"$build/host/db/kvdbload" "$d/maitre/.kvdb" "$here/schema.txt"
"$build/host/db/kvdbload" "$d/abonne/.kvdb" "$here/schema.txt" --csv "$d/vide"
sed "s|@MAITRE@|$d/maitre|" "$here/description.json" > "$d/description.json"
/usr/bin/python3 "$root/replication/universal/tests/ecrit_description.py" desc "$d/description.json" "$d/d.bin"
/usr/bin/python3 "$root/replication/universal/tests/ecrit_description.py" ker "$d/d.bin" "$d/srv/R.ker"
run="$build/host/kvrun"
mod="$build/replication/kv250rpl64.so"
sql() { "$build/sql/kvsql" "$build/sql/kv250sql64.so" "$@"; }
# The master's data file (its header beside its database).
KVRUN_BASE="CLIENT=$d/maitre/client.fic" "$run" "$mod" --script /dev/null
# The master's server, on two named pipes: its address is its first line;
# it stops when its input closes, at the end.
mkfifo "$d/entree" "$d/sortie"
"$build/replication/kvrplmaitre" "$mod" "$d/srv/R.ker" "$d/srv" < "$d/entree" > "$d/sortie" &
maitre=$!
exec {vers_maitre}> "$d/entree"
exec {depuis_maitre}< "$d/sortie"
arrete() { exec {vers_maitre}>&- {depuis_maitre}<&-; wait "$maitre"; }
trap arrete EXIT
read -r adresse <&"$depuis_maitre"
ouvre="ReplicOuvre(\"R\", \"$d/abonne/rpl\", \"$adresse\", \"abonne\", \"Secret\")"
printf '%s\nReplicInitialise("R")\nReplicInfo("R", 2)\n' "$ouvre" > "$d/initialise.txt"
printf '%s\nReplicSynchronise("R", 9)\n' "$ouvre" > "$d/synchronise.txt"
base="CLIENT=$d/abonne/client.fic"
KVRUN_BASE="$base" "$run" "$mod" --script "$d/initialise.txt"
sql "$d/maitre/.kvdb" "UPDATE CLIENT SET Nom = 'Chloé-Marie' WHERE IDClient = 3"
sql "$d/abonne/.kvdb" "INSERT INTO CLIENT (IDClient, Nom) VALUES (4, 'Dorothée')"
KVRUN_BASE="$base" "$run" "$mod" --script "$d/synchronise.txt"
sql "$d/abonne/.kvdb" "SELECT IDClient, Nom FROM CLIENT ORDER BY IDClient"
sql "$d/maitre/.kvdb" "SELECT IDClient, Nom FROM CLIENT ORDER BY IDClient"
