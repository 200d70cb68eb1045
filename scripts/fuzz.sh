#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz and runs each for the given number of
# seconds (default 60), all at once. Fails on any crash, sanitizer report,
# disagreement or hang; a failing input is kept in build-fuzz/artifacts/<target>/.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="$src/build-fuzz"
targets=(fuzz_default_file fuzz_field_parse fuzz_format fuzz_recalculation fuzz_loads fuzz_penampang
  fuzz_permukaan fuzz_gaya_tabel)

"$src/scripts/setup.sh" clang libclang-rt-14-dev

cmake -S "$src" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS= -DKOLOM_FUZZ=ON -DKOLOM_WITH_UI=OFF -DKOLOM_WITH_BENCH=OFF -DKOLOM_WERROR=ON
cmake --build "$build" -j"$(nproc)" --target kolom_fuzzers

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

pids=()
for t in "${targets[@]}"; do
  # New inputs go to a working corpus; the seeds in the repository stay as they are.
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
  "$build/$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$t/" "$build/corpus/$t" "$src/fuzz/corpus/$t" \
    >"$build/$t.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then rc=0; else rc=$?; fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$t.log" | tail -n 1)"
  if [ "$rc" -eq 0 ]; then
    echo "$t: ${runs:-?} executions in ${seconds} s, no fault"
  else
    echo "$t: FAILED (exit $rc) after ${runs:-?} executions; log $build/$t.log" >&2
    grep -E -A12 'DISAGREEMENT|ERROR:|runtime error|Test unit written' "$build/$t.log" | head -n 60 >&2 || true
    status=1
  fi
done
exit "$status"
