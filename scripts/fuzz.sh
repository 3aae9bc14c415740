#!/usr/bin/env bash
# Builds the fuzz programs (clang, libFuzzer, address and undefined-behaviour sanitizers) and runs
# each for SECONDS, starting from the corpus in tests/data/fuzz/TARGET/. New inputs go to
# build/fuzz/work/corpus/TARGET/, crashes to build/fuzz/work/crashes/TARGET/; the repository's
# corpus is only read. Further arguments go to libFuzzer as they are.
#
#   scripts/fuzz.sh [TARGET|all] [SECONDS] [libFuzzer options ...]
#   scripts/fuzz.sh scene 300
#   scripts/fuzz.sh all 120 -fork=1 -ignore_crashes=1     # keep going past crashes
set -euo pipefail
cd "$(dirname "$0")/.."

all=(prefs dictionary scene prefab animator map)
target=${1:-all}
seconds=${2:-60}
shift $(($# < 2 ? $# : 2))

if [ "$target" = all ]; then
  targets=("${all[@]}")
elif [[ " ${all[*]} " == *" $target "* ]]; then
  targets=("$target")
else
  echo "fuzz: unknown target '$target' (one of: ${all[*]}, all)" >&2
  exit 2
fi

./scripts/setup.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_JOBS:-3}" --target "${targets[@]/#/fuzz_}"

work=build/fuzz/work
failed=()
for t in "${targets[@]}"; do
  mkdir -p "$work/corpus/$t" "$work/crashes/$t"
  echo "== fuzz_$t for ${seconds}s"
  # Scenes and prefabs share the content words; a dictionary speeds up finding valid structure.
  dict=fuzz/dicts/$t.dict
  [[ $t == scene || $t == prefab ]] && dict=fuzz/dicts/content.dict
  # Deep nesting is a case the code must refuse, not a stack the fuzzer must survive, so the
  # default stack is kept; the memory cap catches sizes taken from the input.
  if ! ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}" \
    "build/fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 \
      -max_len=65536 -print_final_stats=1 -dict="$dict" -artifact_prefix="$work/crashes/$t/" "$@" \
      "$work/corpus/$t" "tests/data/fuzz/$t"; then
    failed+=("$t")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: crashes in ${failed[*]}; the inputs are in $work/crashes/" >&2
  exit 1
fi
echo "fuzz: no crash"
