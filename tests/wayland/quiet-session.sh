#!/usr/bin/env bash
# Runs a client in the test's Wayland session and fails if anything reaches stderr: the
# session must add no warning of its own (nor of Qt's about the session's settings).
# Usage: quiet-session.sh SCALE COMMAND [ARG...]; exit 77 (skipped) as the session.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
err=$(mktemp)
trap 'rm -f "$err"' EXIT
"$here/wayland-session.sh" "$@" 2>"$err"
status=$?
if [ $status -eq 77 ]; then
    cat "$err" >&2
    exit 77
fi
if [ -s "$err" ]; then
    echo "FAIL: the session's client wrote to stderr:" >&2
    cat "$err" >&2
    exit 1
fi
exit $status
