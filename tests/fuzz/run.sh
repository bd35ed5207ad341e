#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time, all at once.
#   tests/fuzz/run.sh [SECONDS]      (default 60 per target; MINDGRID_FUZZ_BUILD sets the build folder)
# A crash leaves its input as <build>/fuzz-findings/<target>/crash-*; the script then fails.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
seconds="${1:-60}"
build="${MINDGRID_FUZZ_BUILD:-$repo/build/fuzz}"
targets=(fuzz_string_table fuzz_episode fuzz_push_message fuzz_language_list)
corpus_of() {
  case "$1" in
    fuzz_string_table) echo strings ;;
    fuzz_episode) echo episode ;;
    fuzz_push_message) echo push ;;
    fuzz_language_list) echo languages ;;
  esac
}

rt=$(ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a 2>/dev/null | head -1 || true)
if ! command -v clang++ >/dev/null || [ -z "$rt" ]; then
  echo "fuzz: needs clang++ and its fuzzer runtime (apt-get install clang libclang-rt-14-dev)" >&2
  exit 1
fi

cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DMINDGRID_FUZZ=ON -DMINDGRID_BUILD_APP=OFF -DMINDGRID_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzzers -j "$(nproc)"

status=0
pids=()
for t in "${targets[@]}"; do
  name=$(corpus_of "$t")
  work="$build/fuzz-corpus/$name"       # grows as the fuzzer finds new paths; seeds stay in git
  findings="$build/fuzz-findings/$t"
  mkdir -p "$work" "$findings"
  (
    cd "$findings"
    # -rss_limit_mb: a reader that balloons on a small input is a finding too.
    "$build/tests/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
      -print_final_stats=1 "$work" "$here/corpus/$name" >"$findings/log.txt" 2>&1
  ) &
  pids+=($!)
done
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then
    echo "fuzz: $t ran ${seconds}s clean ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-findings/$t/log.txt" | grep -o '[0-9]*$' || echo '?') inputs)"
  else
    echo "fuzz: $t FAILED; see $build/fuzz-findings/$t/log.txt" >&2
    tail -40 "$build/fuzz-findings/$t/log.txt" >&2
    status=1
  fi
done
exit $status
