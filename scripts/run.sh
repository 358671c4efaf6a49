#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job: the host loads the
# test module as the virtual machine does, prints its descriptor, calls its
# language functions and runs a script of calls on its objects; then the XML
# module opens a document from text and builds it back into a string, and the
# bar-code module draws a QR code into a PNG file and reads it back, the
# charts module draws a bar chart into a PNG file that python3 reads back, and the
# GUI module opens a fixture window offscreen, types into its edit control,
# saves the window as a PNG file that python3 reads back (its size, the
# button's colour) and prints the text the edit shows, then its button,
# clicked once the window runs, closes it with a value, which the opening
# returns, and a window
# with a table whose rows, cells and properties its code writes and reads
# by number; the connectors module reads a contact feed from the loopback
# server (kvserveur, started and stopped here) and prints a contact's name and
# e-mail; last, the
# SQL module runs a query through kvsql over a small database loaded by kvdbload,
# iodbctest runs one through the ODBC driver over the same towns as data files,
# and the replication module initialises a subscriber from a master (both
# loaded by kvdbload) and synchronises it after a change kvsql makes on the
# master, the subscriber's rows printed by kvsql.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
TARGETS="kvrun kv250gpu64 kv250tst64 kv250xml64 kv250barc64 kv250grf64 kv250pnt64 kv250obj64 kv250ggl64 kvserveur kv250sql64 kv250rpl64 kvsql kvdbload kvnqo_pilote" bash "$root/scripts/build.sh" "$root/build" -DKV_TESTS=ON -DKV_BENCH=OFF
mod="$root/build/host/tests/kv250tst64.so"
run="$root/build/host/kvrun"
"$run" "$mod"
"$run" "$mod" Addition 40 2
"$run" "$mod" Echo "Bonjour, école"
"$run" "$mod" --script "$root/host/tests/scripts/exemple.txt"
"$run" "$root/build/xml/kv250xml64.so" --script "$root/xml/tests/scripts/exemple.txt"
(cd "$root/build" && QT_QPA_PLATFORM=offscreen "$run" "$root/build/barcodes/kv250barc64.so" \
  --script "$root/barcodes/tests/scripts/exemple.txt")
(cd "$root/build" && QT_QPA_PLATFORM=offscreen "$run" "$root/build/charts/kv250grf64.so" \
  --script "$root/charts/tests/scripts/histogramme.txt" && /usr/bin/python3 "$root/charts/tests/scripts/check_histogramme.py" histogramme-exemple.png)
/usr/bin/python3 "$root/host/fixtures/kvfixture.py" "$root/gui/tests/scripts/exemple.yaml" "$root/build/exemple-fenetres"
# (A modal window that does not close would hold the job: it fails instead.)
(cd "$root/build" && QT_QPA_PLATFORM=offscreen timeout 120 "$run" "$root/build/gui/kv250obj64.so" \
  --script "$root/gui/tests/scripts/exemple.txt" && /usr/bin/python3 "$root/gui/tests/scripts/check_photo.py" \
  fenetre-exemple.png 300 200 230 165 160 0 0)
/usr/bin/python3 "$root/host/fixtures/kvfixture.py" "$root/gui/tests/scripts/table.yaml" "$root/build/table-fenetres"
(cd "$root/build" && QT_QPA_PLATFORM=offscreen timeout 120 "$run" "$root/build/gui/kv250obj64.so" \
  --script "$root/gui/tests/scripts/table.txt")
bash "$root/connectors/tests/exemple.sh" "$root/build/host/kvserveur" "$run" "$root/build/connectors/kv250ggl64.so" \
  "$root/build/xml/kv250xml64.so"
base="$root/build/exemple-villes"
rm -rf "$base"
"$root/build/host/db/kvdbload" "$base" "$root/sql/tests/fixtures/villes/schema.txt"
"$root/build/sql/kvsql" "$root/build/sql/kv250sql64.so" "$base" \
  "SELECT Nom, Habitants FROM Ville WHERE Habitants > 100000 ORDER BY Nom"
bash "$root/odbc/tests/scripts/exemple.sh" "$root/build"
bash "$root/replication/tests/scripts/exemple.sh" "$root/build"
rm -rf "$root/build/exemple-groupware" && mkdir -p "$root/build/exemple-groupware"
(cd "$root/build/exemple-groupware" && GPW_MOTPASSE_SUPERVISEUR=Depart1 KVRUN_GROUPWARE=mode=compatible \
  KVRUN_BOUTIQUE="28=$root/build/sql/kv250sql64.so" "$run" "$root/build/groupware/kv250gpu64.so" \
  --script "$root/groupware/tests/scripts/compatible.txt")
