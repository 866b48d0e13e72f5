#!/usr/bin/env bash
# Runs one flow with the app headless at a person's pace (real time, not fast-forwarded)
# against a content server on 127.0.0.1 that this script starts and stops.
# Usage: run-with-server.sh APP SERVER CONTENT_SERVER_DIR FLOW WORK [server options...]
set -uo pipefail
app=$1 server=$2 root=$3 flow=$4 work=$5
shift 5
rm -rf "$work"
mkdir -p "$work"
"$server" --root "$root" --port-file "$work/port" "$@" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null' EXIT
for _ in $(seq 1 100); do
  [ -s "$work/port" ] && break
  sleep 0.05
done
if [ ! -s "$work/port" ]; then echo "the content server did not start"; exit 1; fi
port=$(cat "$work/port")
"$app" --headless --seed 7 --clock "2026-03-04 09:00" --data-dir "$work/data" --screenshot-dir "$work/shots" \
  --content-url "http://127.0.0.1:$port/" --flow "$flow"
