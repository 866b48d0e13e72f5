#!/usr/bin/env bash
# Runs one flow with the app headless against a content server on 127.0.0.1 that this script
# starts and stops, at a person's pace (real time) unless the app options after "--" say
# --fast-forward.
# Usage: run-with-server.sh APP SERVER CONTENT_SERVER_DIR FLOW WORK [server options...] [-- app options...]
set -uo pipefail
app=$1 server=$2 root=$3 flow=$4 work=$5
shift 5
server_args=() app_args=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do server_args+=("$1"); shift; done
[ $# -gt 0 ] && shift
app_args=("$@")
rm -rf "$work"
mkdir -p "$work"
"$server" --root "$root" --port-file "$work/port" "${server_args[@]}" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null' EXIT
for _ in $(seq 1 100); do
  [ -s "$work/port" ] && break
  sleep 0.05
done
if [ ! -s "$work/port" ]; then echo "the content server did not start"; exit 1; fi
port=$(cat "$work/port")
"$app" --headless --seed 7 --clock "2026-03-04 09:00" --data-dir "$work/data" --screenshot-dir "$work/shots" \
  --content-url "http://127.0.0.1:$port/" --flow "$flow" "${app_args[@]}"
