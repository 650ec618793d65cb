#!/bin/sh
# A newcomer's first build and run, as scripts/run makes them: a fresh build folder configured by
# scripts/configure, only the zandrel target built there, and the program run in Glintor mode
# with a sensor trace to a snapshot. Passes when the folder then holds every file that the full
# build REFERENCE generates for the program to read (data/, plugins/), the run logs no error, the
# picture shows stars, and, where ccache is used, nine compiles in ten or more came from the cache
# that REFERENCE filled (the same options and cache settings give the same compile lines).
# The folder is removed when everything holds, kept for a look when not.
#
# usage: newcomer-build.sh SOURCE FOLDER REFERENCE PICTURE_PROBE TRACE
set -u
source=$1 dir=$2 reference=$3 probe=$4 trace=$5

fail() {
  echo "newcomer build: $*"
  exit 1
}

rm -rf "$dir"
mkdir -p "$dir" || fail "cannot make $dir"
stats="$dir.ccache-stats"
rm -f "$stats"
"$source/scripts/configure" "$dir" || fail "scripts/configure failed"
# Each compile writes its hit or miss into a log of this build's own, so that other builds on the
# machine do not count.
CCACHE_STATSLOG=$stats cmake --build "$dir" --target zandrel -j 4 >"$dir.build.log" 2>&1 ||
  { tail -50 "$dir.build.log"; fail "building the zandrel target failed"; }

missing=$(cd "$reference" && find data plugins -type f | sort | while read -r f; do [ -e "$dir/$f" ] || echo "$f"; done)
[ -z "$missing" ] || fail "the zandrel target did not make $(echo "$missing" | wc -l) files of the full build, among them:
$(echo "$missing" | head -20)"

out="$dir/run"
mkdir -p "$out"
ZANDREL_PERSISTENT_DIR="$out/persistent" ZANDREL_CACHE_DIR="$out/cache" TZ=Asia/Novosibirsk \
  "$dir/app/zandrel" --frames 60 --at 2026-11-28T18:00Z --location=55,83,150 --mode glintor \
  --sensor-trace="$trace" --snapshot "$out/frame.png" >"$out/log.txt" 2>&1
status=$?
grep '\[error\]' "$out/log.txt" && fail "the run logged errors"
[ $status -eq 0 ] || { tail -20 "$out/log.txt"; fail "zandrel exited with $status"; }
# Looking north at 01:00 local time: stars above and below the horizon's line.
"$probe" "$out/frame.png" --stars 0 160 1920 520 20 --stars 0 560 1920 960 20 || fail "no stars in the picture"

if [ -f "$stats" ]; then
  hits=$(grep -c -E '^(direct|preprocessed)_cache_hit$' "$stats")
  misses=$(grep -c '^cache_miss$' "$stats")
  echo "newcomer build: compiler cache hits $hits, misses $misses"
  [ "$hits" -gt 0 ] && [ $((10 * hits)) -ge $((9 * (hits + misses))) ] ||
    fail "the compiler cache served too few compiles: the folder's compile lines differ from those of $reference"
fi
rm -rf "$dir" "$stats" "$dir.build.log"
echo "newcomer build: the zandrel target alone made every generated file, and the sky shows its stars"
