#!/usr/bin/env bash
# Runs each fuzz target for SECONDS, seeded from the shipped assets and fuzz/seeds/.
#   fuzz/run_fuzzers.sh BUILD_DIR SECONDS [TARGET...]
# The corpus each run grows is kept in BUILD_DIR/fuzz-work/corpus/TARGET, crash inputs in
# BUILD_DIR/fuzz-work/artifacts/, the output of each run in BUILD_DIR/fuzz-work/TARGET.log.
# Exits non-zero when any target crashed, leaked or hit undefined behaviour.
set -uo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
seconds=$2
shift 2
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_level_layouts fuzz_particle_figures fuzz_wav_sounds
                                     fuzz_ogg_sounds fuzz_png_pictures fuzz_http_response
                                     fuzz_news_keys fuzz_save_files)
work=$build/fuzz-work
mkdir -p "$work/artifacts"
# Leaks that only damaged input reaches inside a system library; each entry says why.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$src/tools/sanitizers/lsan-fuzz.supp:print_suppressions=0}

# Cut copies of the large sound files: the headers and the first stretch of audio.
cut_copies() {  # out_dir bytes files...
    local out=$1 bytes=$2
    shift 2
    mkdir -p "$out"
    for f in "$@"; do head -c "$bytes" "$f" > "$out/$(basename "$f")"; done
}

# Seed folders (read only) and the longest input of each target.
seeds_for() {
    case $1 in
        fuzz_level_layouts) echo "$src/assets/Levels" ;;
        fuzz_particle_figures) echo "$src/assets/ParticleSave" ;;
        fuzz_wav_sounds)
            cut_copies "$work/seeds/wav" 4096 "$src"/assets/sfx/*.wav
            echo "$work/seeds/wav" ;;
        fuzz_ogg_sounds)
            cut_copies "$work/seeds/ogg" 16384 "$src"/assets/Music/*.ogg
            echo "$work/seeds/ogg" ;;
        fuzz_png_pictures) echo "$src/assets/gfx $src/assets/gfxrainbow" ;;
        fuzz_http_response) echo "$src/fuzz/seeds/http_response" ;;
        fuzz_news_keys) echo "$src/fuzz/seeds/news_keys" ;;
        *) echo "" ;;
    esac
}
max_len_for() {
    case $1 in
        fuzz_level_layouts) echo 2048 ;;
        fuzz_particle_figures) echo 65536 ;;
        fuzz_wav_sounds) echo 8192 ;;
        fuzz_ogg_sounds) echo 32768 ;;
        fuzz_png_pictures) echo 131072 ;;
        fuzz_http_response) echo 8192 ;;
        *) echo 4096 ;;
    esac
}

# One target's run; its verdict goes to $work/$t.verdict ("clean" or "failed").
run_one() {
    local t=$1 bin=$build/$1 corpus=$work/corpus/$1 rc runs cov
    if [ ! -x "$bin" ]; then
        echo "fuzz: $t: not built"
        echo failed > "$work/$t.verdict"
        return
    fi
    mkdir -p "$corpus"
    # shellcheck disable=SC2046
    "$bin" -max_total_time="$seconds" -max_len="$(max_len_for "$t")" -timeout=20 \
        -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$work/artifacts/$t-" \
        "$corpus" $(seeds_for "$t") > "$work/$t.log" 2>&1
    rc=$?
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$t.log" | grep -o '[0-9]*$')
    cov=$(grep -o 'cov: [0-9]*' "$work/$t.log" | tail -1)
    if [ $rc -eq 0 ]; then
        echo "fuzz: $t: clean, ${runs:-?} runs in ${seconds} s, $cov, corpus $(ls "$corpus" | wc -l)"
        echo clean > "$work/$t.verdict"
    else
        { echo "fuzz: $t: FAILED (exit $rc); the report:"
          grep -E -A40 '^==[0-9]+==|runtime error|Test unit written|deadly signal' "$work/$t.log" | head -80
        } > "$work/$t.report"
        echo failed > "$work/$t.verdict"
    fi
}

# Several targets at a time (FUZZ_JOBS, one a core by default), each on one core.
jobs_max=${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}
[ "$jobs_max" -ge 1 ] || jobs_max=1
# Seed copies are made before the runs start, so parallel runs never race on them.
for t in "${targets[@]}"; do seeds_for "$t" > /dev/null; done
for t in "${targets[@]}"; do
    rm -f "$work/$t.verdict" "$work/$t.report"
    while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n; done
    run_one "$t" &
done
wait

failed=()
for t in "${targets[@]}"; do
    [ -f "$work/$t.report" ] && cat "$work/$t.report"
    [ "$(cat "$work/$t.verdict" 2>/dev/null)" = clean ] || failed+=("$t")
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: failed: ${failed[*]}"
    exit 1
fi
echo "fuzz: all ${#targets[@]} targets clean"
