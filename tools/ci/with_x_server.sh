#!/usr/bin/env bash
# Runs a command under an X server of its own (Xvfb, one 1280 x 1024 screen), whatever
# DISPLAY says: the tests and benchmarks never show anything on the user's screen. The
# server keeps going when its last client leaves (-noreset): a reset would drop a
# connection that arrives meanwhile. Exits with the command's status.
#   tools/ci/with_x_server.sh COMMAND [ARGS...]
exec env -u DISPLAY -u XAUTHORITY -u WAYLAND_DISPLAY \
    xvfb-run -a -s '-screen 0 1280x1024x24 -noreset' "$@"
