#!/usr/bin/env bash
# Runs a build's test suite with ctest under an X server of its own (with_x_server.sh,
# whatever DISPLAY says), and ends with ctest's own summary (the count passed and the total
# time) again, below the list of skipped tests that ctest prints after it. Exits with
# ctest's status. CTEST_ARGS pick tests too: -R MoveRules runs one group.
#   tools/ci/run_suite.sh BUILD_DIR [CTEST_ARGS...]
set -uo pipefail
build=$1
shift
log=$build/Testing/suite.log
mkdir -p "$build/Testing"
"$(dirname "$0")/with_x_server.sh" \
    ctest --test-dir "$build" --output-on-failure --output-log "$log" "$@"
rc=$?
echo
grep -E '^[0-9]+% tests passed|^Total Test time' "$log"
exit $rc
