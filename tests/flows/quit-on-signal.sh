#!/usr/bin/env bash
# quit-on-signal.sh APP WORK: the app running headless on the real-time clock quits cleanly
# on SIGTERM: it ends its frame, sends the quit notification and exits with code 0 (under the
# sanitizers, so without leaks or faults on the way out). That quit saves is tested in AppTest.
set -uo pipefail
app=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
"$app" --headless --data-dir "$work/data" &
pid=$!
sleep 1
kill -TERM "$pid"
wait "$pid"
code=$?
if [ "$code" -ne 0 ]; then echo "expected exit code 0 after SIGTERM, got $code"; exit 1; fi
echo "quit cleanly"
