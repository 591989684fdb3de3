#!/usr/bin/env bash
# The whole suite, plain and sanitizer builds, as CI runs it (make test, make test-sanitize),
# on two cores that two other processes keep busy: a `yes > /dev/null` pinned on each,
# ended by its pid afterwards. ROUNDS times in a row (3 by default); prints, for each
# round, what failed and how long each suite took.
#   tools/ci/stress_check.sh [ROUNDS]
# STRESS_CORES picks the cores (0,1 by default). The builds are made first, outside the
# rounds, on the same cores without the load. The logs go to build/stress-logs/ (STRESS_LOGS).
set -uo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-3}
cores=${STRESS_CORES:-0,1}
ncores=$(awk -F, '{print NF}' <<< "$cores")
logs=${STRESS_LOGS:-build/stress-logs}
mkdir -p "$logs"

hogs=()
end_hogs() {
    for pid in "${hogs[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
    hogs=()
}
trap end_hogs EXIT

# What a suite's log shows: its summary line and every test that failed.
suite_result() {  # log
    local summary failed
    summary=$(grep -E '^[0-9]+% tests passed' "$1" | tail -1)
    failed=$(grep -E '\*\*\*(Failed|Timeout|Exception)|\(Failed\)|\(Timeout\)' "$1" | sed -E 's/^ +//' | sort -u)
    echo "${summary:-no summary (see $1)}"
    [ -z "$failed" ] || sed 's/^/    failed run: /' <<< "$failed"
}

echo "stress check: $rounds rounds on cores $cores, logs in $logs/"
start=$(date +%s)
taskset -c "$cores" make build JOBS="$ncores" > "$logs/build.log" 2>&1 &&
    taskset -c "$cores" make build-sanitize JOBS="$ncores" > "$logs/build-sanitize.log" 2>&1 ||
    { echo "the builds failed: see $logs/build.log and $logs/build-sanitize.log"; exit 1; }
echo "builds ready in $(( $(date +%s) - start )) s"

bad=0
for round in $(seq 1 "$rounds"); do
    for core in ${cores//,/ }; do
        taskset -c "$core" yes > /dev/null &
        hogs+=($!)
    done
    for suite in test test-sanitize; do
        log=$logs/round$round-$suite.log
        t0=$(date +%s)
        taskset -c "$cores" make "$suite" JOBS="$ncores" > "$log" 2>&1
        rc=$?
        took=$(( $(date +%s) - t0 ))
        [ $rc -eq 0 ] || bad=$(( bad + 1 ))
        printf 'round %d, make %-13s %s in %d min %02d s: %s\n' "$round" "$suite" \
            "$([ $rc -eq 0 ] && echo passed || echo FAILED)" $(( took / 60 )) $(( took % 60 )) \
            "$(suite_result "$log" | head -1)"
        suite_result "$log" | tail -n +2
    done
    end_hogs
done
echo "stress check: $(( rounds * 2 - bad )) of $(( rounds * 2 )) suite runs passed in $(( $(date +%s) - start )) s"
[ $bad -eq 0 ]
