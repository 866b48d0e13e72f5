#!/usr/bin/env bash
# dump-tree.sh APP GOLDEN WORK: the visible UI tree of the first scene (--dump-tree) must match
# the golden file. Run with NOCTURO_UPDATE_GOLDEN=1 to rewrite the golden file after a change
# to the layout that was meant.
set -uo pipefail
app=$1 golden=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
"$app" --headless --fast-forward --seed 7 --data-dir "$work/data" --dump-tree > "$work/tree.json" || exit 1
if [ "${NOCTURO_UPDATE_GOLDEN:-}" = 1 ]; then cp "$work/tree.json" "$golden"; echo "updated $golden"; exit 0; fi
if ! diff -u "$golden" "$work/tree.json"; then
  echo "the UI tree differs from $golden (NOCTURO_UPDATE_GOLDEN=1 rewrites it)"
  exit 1
fi
