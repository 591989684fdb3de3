#!/usr/bin/env bash
# Runs a build's whole test suite with ctest, under xvfb-run when there is no X display,
# and ends with ctest's own summary (the count passed and the total time) again, below
# the list of skipped tests that ctest prints after it. Exits with ctest's status.
#   tools/ci/run_suite.sh BUILD_DIR [CTEST_ARGS...]
set -uo pipefail
build=$1
shift
log=$build/Testing/suite.log
mkdir -p "$build/Testing"
if [ -n "${DISPLAY:-}" ]; then
    ctest --test-dir "$build" --output-on-failure --output-log "$log" "$@"
else
    xvfb-run -a -s "-screen 0 1280x1024x24" \
        ctest --test-dir "$build" --output-on-failure --output-log "$log" "$@"
fi
rc=$?
echo
grep -E '^[0-9]+% tests passed|^Total Test time' "$log"
exit $rc
