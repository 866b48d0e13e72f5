#!/usr/bin/env bash
# Runs one flow with the app headless and fast-forwarded, in a fresh data folder, and checks
# the exit code: 0 for a flow that must pass, 1 (with a failure screenshot) for one whose
# name starts with "fail-", whose report must say what its "# fails with:" line gives, if it
# has one. Arguments after the third go to the app (for instance --scene Demo).
set -uo pipefail
app=$1 flow=$2 work=$3
shift 3
name=$(basename "$flow" .yaml)
rm -rf "$work"
mkdir -p "$work"
"$app" --headless --fast-forward --seed 7 --data-dir "$work/data" --screenshot-dir "$work/shots" --flow "$flow" "$@" \
  | tee "$work/output.txt"
code=${PIPESTATUS[0]}
case "$name" in
  fail-*)
    if [ $code -ne 1 ]; then echo "expected the flow to fail with exit code 1, got $code"; exit 1; fi
    if [ ! -s "$work/shots/failure-$name.png" ]; then echo "no failure screenshot in $work/shots"; exit 1; fi
    # A "# fails with: TEXT" line names what the failure report must say.
    reason=$(sed -n 's/^# fails with: //p' "$flow")
    if [ -n "$reason" ] && ! grep -qF -- "$reason" "$work/output.txt"; then
      echo "expected the failure to say: $reason"; exit 1
    fi
    echo "failed as expected"
    ;;
  *)
    exit $code
    ;;
esac
