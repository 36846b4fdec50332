#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang and the sanitizers, and runs
# each over its seeds with the IGES dictionary: every input that once failed
# (tests/fixtures/fuzz), and the corpus files under 200 KB for the scan and
# the read, a few small corpus files with bodies and assemblies for the load
# and the conversion (for the conversion each also behind the leading bytes
# that choose its other option sets; for the load and the read each also
# behind the byte that places it in a file referenced by the one read).
#
#   tools/fuzz.sh [TARGET...]        fuzz for VANDU_FUZZ_SECONDS (default 3600)
#                                    each, in VANDU_FUZZ_FORKS processes
#                                    (default 1); what is learnt is kept in
#                                    build-fuzz/corpus/TARGET for the next run
#   tools/fuzz.sh --ci [TARGET...]   a short run with a fixed seed and a fixed
#                                    number of inputs, from the seeds alone
#
# Targets: fuzz_scan, fuzz_read, fuzz_load, fuzz_convert (all when none is named). A finding stops
# the run, is saved as build-fuzz/findings/TARGET-*, printed in base64, and
# the script exits 1: keep the input in tests/fixtures/fuzz once it is mended.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

ci=0
if [ "${1:-}" = "--ci" ]; then
  ci=1
  shift
fi
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_scan fuzz_read fuzz_load fuzz_convert)

build=${VANDU_FUZZ_BUILD:-build-fuzz}
jobs=${VANDU_FUZZ_BUILD_JOBS:-$(nproc)}
CC=clang CXX=clang++ cmake -S . -B "$build" -DVANDU_FUZZ=ON -DVANDU_BUILD_TESTS=OFF -DVANDU_BUILD_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$jobs" --target "${targets[@]}"

seeds=$(mktemp -d)
loadSeeds=$(mktemp -d)
convertSeeds=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$seeds" "$loadSeeds" "$convertSeeds" "$work"' EXIT
find tests/corpus/files -type f -size -200k -exec cp {} "$seeds" \;
cp tests/fixtures/fuzz/* "$seeds"
# The load builds and walks bodies, and the conversion writes them again, so
# their seeds are few and small: solids, faces of trimmed and bounded
# surfaces, free surfaces, subfigure instances and groups.
for name in aocx__box.igs aocx__result_export_multi.iges oij__Cube_10x10.igs occt__OCC8842_cone_Ideas.igs \
            occt__OCC8842_cylinder_Ideas.igs occt__bug24012_face.igs occt__PRO19800.igs fa93__Drawing2.iges \
            ifort__hollowvase.igs dealii__wigley.iges bench__408-000.igs bench__f408x.igs occt__OCC17026-1.igs \
            pyiges__example-arcs.iges; do
  cp "tests/corpus/files/$name" "$loadSeeds"
done
cp tests/fixtures/fuzz/* "$loadSeeds"
# The conversion's seeds are the load's, each also behind every leading byte
# that chooses one of its other option sets (fuzz/fuzz_inputs.h).
for seed in "$loadSeeds"/*; do
  name=$(basename "$seed")
  cp "$seed" "$convertSeeds/$name"
  for set in 1 2 3 4 5 6 7; do
    { printf "\\$(printf '%03o' "$set")"; cat "$seed"; } >"$convertSeeds/set$set-$name"
  done
done
# The load's seeds also go behind the byte that makes each the file an
# external reference names (fuzz/fuzz_inputs.h), for the load and the read, so
# the reading of referenced files runs under them too.
for seed in "$loadSeeds"/*; do
  name=$(basename "$seed")
  { printf '\036'; cat "$seed"; } >"$seeds/ref-$name"
  cp "$seeds/ref-$name" "$loadSeeds/ref-$name"
done
mkdir -p "$build/findings"

passed=0
failed=0
for target in "${targets[@]}"; do
  status=0
  # Inputs the scan alone runs through fast; the read costs ten times more,
  # the load with its walk three times the read, the conversion (a read, the
  # import into a writer and the save) about as much as the load.
  case "$target" in
    fuzz_scan) ciRuns=60000 ;;
    fuzz_load | fuzz_convert) ciRuns=1500 ;;
    *) ciRuns=6000 ;;
  esac
  targetSeeds=$seeds
  case "$target" in
    fuzz_load) targetSeeds=$loadSeeds ;;
    fuzz_convert) targetSeeds=$convertSeeds ;;
  esac
  if [ $ci = 1 ]; then
    corpus="$work/$target"
    options=(-seed=1 -runs=$ciRuns -max_total_time=120)
  else
    corpus="$build/corpus/$target"
    options=(-max_total_time="${VANDU_FUZZ_SECONDS:-3600}")
    forks=${VANDU_FUZZ_FORKS:-1}
    [ "$forks" -le 1 ] || options+=(-fork="$forks")
  fi
  mkdir -p "$corpus"
  rm -f "$build/findings/$target"-*
  echo "== $target"
  # The work files of each input go to a memory file system when there is one.
  if ! TMPDIR=$([ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}") \
       ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
       "$build/fuzz/$target" -dict="$root/fuzz/iges.dict" -timeout=30 -rss_limit_mb=2560 \
       -artifact_prefix="$build/findings/$target-" -print_final_stats=1 "${options[@]}" "$corpus" "$targetSeeds"; then
    status=1
  fi
  for finding in "$build/findings/$target"-*; do
    [ -f "$finding" ] || continue
    status=1
    echo "finding of $target: $finding (base64 below)"
    base64 "$finding"
  done
  if [ $status = 0 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done
echo "fuzz: $passed passed, $failed failed"
[ $failed = 0 ]
