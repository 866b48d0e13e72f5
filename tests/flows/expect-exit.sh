#!/usr/bin/env bash
# expect-exit.sh CODE TEXT COMMAND...: runs the command and passes when it exits with CODE
# and its output (stdout and stderr) contains TEXT.
set -uo pipefail
want=$1 text=$2
shift 2
out=$("$@" 2>&1)
code=$?
echo "$out"
if [ "$code" -ne "$want" ]; then echo "expected exit code $want, got $code"; exit 1; fi
case "$out" in
  *"$text"*) ;;
  *) echo "expected the output to contain: $text"; exit 1 ;;
esac
