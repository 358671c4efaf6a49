#!/usr/bin/env bash
# The connectors example: starts the loopback server (kvserveur) on the
# example's routes, points the module at it through the address settings,
# runs tests/scripts/exemple.txt through kvrun (a contact feed read, the first
# contact's name and e-mail printed) and stops the server by closing its input.
#
# Usage: exemple.sh <kvserveur> <kvrun> <kv250ggl64.so> <kv250xml64.so>
set -euo pipefail
ici=$(cd "$(dirname "$0")" && pwd)
serveur=$1 run=$2 module=$3 xml=$4
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
coproc SERVEUR { "$serveur" "$ici/exemple/routes.txt"; }
pid=$SERVEUR_PID
# The server writes its address once it listens.
read -r adresse <&"${SERVEUR[0]}"
printf '[Adresses]\nComptesToken=%s/o/oauth2/token\nContacts=%s/m8/feeds/\n' "$adresse" "$adresse" > "$dossier/hotes.ini"
statut=0
HOME="$dossier" KVGGL_HOSTS="$dossier/hotes.ini" KVRUN_BOUTIQUE="4=$xml" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$run" "$module" --script "$ici/scripts/exemple.txt" || statut=$?
# Closing its input stops the server.
exec {SERVEUR[1]}>&-
wait "$pid"
exit "$statut"
