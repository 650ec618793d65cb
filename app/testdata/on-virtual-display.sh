#!/bin/sh
# Runs the command given on a display of its own: an X server in memory (Xvfb) on the first free
# display number, which it reports once it is ready; the server is stopped afterwards. Exits 77
# (the test is skipped) where Xvfb is missing.
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "skipped: Xvfb is missing, so the window is not tested"
  exit 77
fi
dir=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$pid" ] && wait "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
mkfifo "$dir/number"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -br -terminate -nolisten tcp 3>"$dir/number" 2>"$dir/xvfb.log" &
pid=$!
read -r number <"$dir/number"
if [ -z "$number" ]; then
  echo "Xvfb did not start:"
  cat "$dir/xvfb.log"
  exit 1
fi
DISPLAY=":$number" "$@"
