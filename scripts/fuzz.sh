#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each for the given
# number of seconds (default 60) on a scratch copy of its seed corpus
# (fuzz/corpus/NAME/, so the checked-in seeds stay as they are).
#
#   scripts/fuzz.sh            a minute each, as CI does
#   scripts/fuzz.sh 600        ten minutes each
#   scripts/fuzz.sh 3600 Jpeg  an hour for the targets whose name holds "Jpeg"
#
# A crash stops that target's run and leaves its input in build-fuzz/crashes/;
# make it a test, mend the fault, and keep the input as a seed. The script
# fails when any target found one.
source "$(dirname "$0")/common.sh"
SECONDS_EACH=${1:-60}
MATCH=${2:-}
ensure_packages
ensure_packages "${CHECK_PACKAGES[@]}"
BUILD_FUZZ="$ROOT/build-fuzz"
TARGETS=fuzzers build_clang "$BUILD_FUZZ" -DSETTINGS_FUZZ=ON
source "$ROOT/scripts/sanitizer-env.sh"
mkdir -p "$BUILD_FUZZ/crashes"

failed=()
while read -r name; do
  [ -n "$name" ] || continue
  [[ "$name" == *"$MATCH"* ]] || continue
  scratch=$(mktemp -d)
  [ -d "$ROOT/fuzz/corpus/$name" ] && cp -r "$ROOT/fuzz/corpus/$name/." "$scratch/"
  dict=()
  [ -f "$ROOT/fuzz/$name.dict" ] && dict=("-dict=$ROOT/fuzz/$name.dict")
  echo "== $name: ${SECONDS_EACH} s"
  status=0
  "$BUILD_FUZZ/fuzz/$name" "$scratch" "${dict[@]}" -max_total_time="$SECONDS_EACH" -timeout=30 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$BUILD_FUZZ/crashes/$name-" \
    >"$BUILD_FUZZ/$name.log" 2>&1 || status=$?
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' "$BUILD_FUZZ/$name.log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$BUILD_FUZZ/$name.log"
    failed+=("$name")
  fi
  rm -rf "$scratch"
done <"$BUILD_FUZZ/fuzz/fuzzers.txt"

if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]} (inputs in $BUILD_FUZZ/crashes/)"
  exit 1
fi
