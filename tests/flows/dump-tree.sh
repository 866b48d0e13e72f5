#!/usr/bin/env bash
# dump-tree.sh APP GOLDEN WORK [APP ARGS...]: the visible UI tree (--dump-tree) must match the
# golden file. The app arguments choose what is dumped: "--scene Demo" for the demo scene, or
# "--flow FILE" to dump the screen a flow ends on (tests/flows/screens/ hold one per hub
# screen). Regenerate the golden files after a layout change that was meant with
#   NOCTURO_UPDATE_GOLDEN=1 ctest --preset ci -R dump_tree
# and review the diff of tests/flows/golden/ before committing it.
set -uo pipefail
app=$1 golden=$2 work=$3
shift 3
rm -rf "$work"
mkdir -p "$work"
"$app" --headless --fast-forward --seed 7 --data-dir "$work/data" --screenshot-dir "$work/shots" --dump-tree "$@" \
  > "$work/tree.json" 2> "$work/stderr.txt"
code=$?
if [ $code -ne 0 ]; then cat "$work/stderr.txt"; echo "the app exited with $code"; exit 1; fi
if [ "${NOCTURO_UPDATE_GOLDEN:-}" = 1 ]; then cp "$work/tree.json" "$golden"; echo "updated $golden"; exit 0; fi
if ! diff -u "$golden" "$work/tree.json"; then
  echo "the UI tree differs from $golden (NOCTURO_UPDATE_GOLDEN=1 rewrites it)"
  exit 1
fi
