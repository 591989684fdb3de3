#!/usr/bin/env bash
# A newcomer's first run on a fresh minimal Debian 12: a commit cloned into a new root
# (debootstrap minbase with git, make and ca-certificates), then `make run` until the title
# shows on an X server, then `make test`; once as root, once as a user with sudo. A third
# root, a user without sudo: `make run` must stop at once, naming what root has to install.
# Prints each run's result, the times (clone to title, make test), the packages installed
# and downloaded, and the disk used. Run as root (chroot, mounts).
#   tools/ci/fresh_machine_check.sh [REPO [COMMIT]]
# REPO is this repository and COMMIT its HEAD by default.
#   FRESH_DIR    the base root (made once, kept) and a copy of it per run (/var/tmp/glint-fresh)
#   FRESH_RUNS   which runs, in order ("root sudo nosudo")
#   FRESH_STOP   "deps" ends each run once the packages are in (no build, no tests)
#   FRESH_CORES  the cores everything runs on (0-3); the build's nproc counts them
#   FRESH_LIMIT  last-guard limit in minutes for each command (120)
#   FRESH_MIRROR the Debian mirror (http://deb.debian.org/debian)
# Each command runs in the root's copy with the host's X server named in DISPLAY, as on a
# desktop; `make test` runs without network, so the only X servers it can reach are its own.
set -uo pipefail

cores=${FRESH_CORES:-0-3}
if [ -z "${FRESH_INSIDE:-}" ]; then
    [ "$(id -u)" = 0 ] || { echo "fresh_machine_check: run as root" >&2; exit 2; }
    # Mounts made in a namespace of its own can never be left behind on the host.
    FRESH_INSIDE=1 exec taskset -c "$cores" unshare --mount --propagation private -- "$0" "$@"
fi

here=$(cd "$(dirname "$0")/../.." && pwd)
repo=$(cd "${1:-$here}" && pwd) || exit 2
commit=$(git -C "$repo" rev-parse --verify "${2:-HEAD}^{commit}") || exit 2
dir=$(realpath -m "${FRESH_DIR:-/var/tmp/glint-fresh}")
runs=${FRESH_RUNS:-root sudo nosudo}
stop=${FRESH_STOP:-}
limit=$(( ${FRESH_LIMIT:-120} * 60 ))
mirror=${FRESH_MIRROR:-http://deb.debian.org/debian}
base=$dir/base
out=$dir/runs
summary=$out/summary.txt
user=newcomer

# The processes still running in a root's copy: only this script starts any there.
root_pids() {  # root
    local p
    for p in /proc/[0-9]*; do
        [ "$(readlink "$p/root" 2>/dev/null)" = "$1" ] && echo "${p#/proc/}"
    done
}
end_root_processes() {  # root
    local pids n
    pids=$(root_pids "$1")
    [ -n "$pids" ] || return 0
    kill -TERM $pids 2>/dev/null
    for n in $(seq 50); do
        [ -n "$(root_pids "$1")" ] || return 0
        sleep 0.2
    done
    kill -KILL $(root_pids "$1") 2>/dev/null
}

xvfb_pid=
current=
cleanup() {
    local m
    [ -n "$current" ] && end_root_processes "$current"
    # Deepest first; a mount a stray process still holds goes lazily.
    findmnt -rn -o TARGET | grep "^$out/" | sort -r | while read -r m; do
        umount "$m" 2>/dev/null || umount -l "$m"
    done
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A command in the background, so that a signal to this script ends the wait at once.
waited() { "$@" & wait $!; }
say() { echo "$*" | tee -a "$summary"; }
mib() { awk -v b="$1" 'BEGIN { printf "%.1f MB (%.1f MiB)", b / 1e6, b / 1048576 }'; }
mins() { awk -v s="$1" 'BEGIN { printf "%d min %04.1f s", int(s / 60), s - 60 * int(s / 60) }'; }

mkdir -p "$out"
: > "$summary"

if [ ! -d "$base" ]; then
    echo "Making the base root in $base"
    rm -rf "$base.part"
    debootstrap --variant=minbase --include=git,make,ca-certificates bookworm "$base.part" "$mirror" \
        > "$dir/debootstrap.log" 2>&1 || { echo "debootstrap failed: see $dir/debootstrap.log"; exit 1; }
    rm -f "$base.part"/var/cache/apt/archives/*.deb
    mv "$base.part" "$base"
fi

# The commit alone, as a bundle a clone can check out.
rm -rf "$out/src.git" "$out/glint.bundle"
git init -q --bare -b main "$out/src.git" &&
    git -C "$out/src.git" fetch -q --no-tags "$repo" "$commit:refs/heads/main" &&
    git -C "$out/src.git" bundle create -q "$out/glint.bundle" HEAD main || exit 1

# The display the game shows on: a host X server that keeps every connection.
mkfifo "$out/xvfb.fd"
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3> "$out/xvfb.fd" \
    > "$out/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 60 display < "$out/xvfb.fd" || { echo "Xvfb did not start: see $out/xvfb.log"; exit 1; }
rm -f "$out/xvfb.fd"

mount_root() {  # root
    local r=$1
    mount -t proc proc "$r/proc"
    mount -t sysfs sys "$r/sys"
    mount --bind /dev "$r/dev"
    mount --bind /dev/pts "$r/dev/pts"
    mount -t tmpfs -o mode=1777,nosuid,nodev shm "$r/dev/shm"
}

# The newcomer's side, run inside the root as root or as the user:
#   newcomer.sh run|test|deps|nosudo
# Writes key=value lines to /opt/check/out/figures and the logs beside them.
write_newcomer() {  # root
    cat > "$1/opt/check/newcomer.sh" <<'EOF'
#!/bin/bash
set -u
out=/opt/check/out
limit=$1
phase=$2
now_ms() { local t=${EPOCHREALTIME/./}; echo $(( t / 1000 )); }
secs() { local ms=$(( $(now_ms) - $1 )); printf '%d.%03d' $(( ms / 1000 )) $(( ms % 1000 )); }
# Each line with the seconds since the start in front.
stamp() {
    local line ms
    while IFS= read -r line; do
        ms=$(( $(now_ms) - $1 ))
        printf '%5d.%d %s\n' $(( ms / 1000 )) $(( ms % 1000 / 100 )) "$line"
    done
}
fig() { echo "$1=$2" >> "$out/figures"; }

cd "$HOME"
case $phase in
run|deps|nosudo)
    t0=$(now_ms)
    if ! git clone -q /opt/check/glint.bundle glint > "$out/clone.log" 2>&1; then
        fig clone failed; exit 1
    fi
    fig clone_s "$(secs "$t0")"
    cd glint
    if [ "$phase" = deps ]; then
        make deps 2>&1 | stamp "$t0" > "$out/run.log"
        fig deps_rc "${PIPESTATUS[0]}"
        fig deps_s "$(secs "$t0")"
        exit 0
    fi
    if [ "$phase" = nosudo ]; then
        timeout "$limit" make run > "$out/run.log" 2>&1
        fig run_rc $?
        fig run_s "$(secs "$t0")"
        exit 0
    fi
    # The game reports "<frame> <screen>" per frame on the pipe GLINT_PROGRESS_FD names.
    mkfifo "$out/progress"
    set -m
    { GLINT_PROGRESS_FD=7 make run 7> "$out/progress" 2>&1 | stamp "$t0" > "$out/run.log"
      echo "${PIPESTATUS[0]}" > "$out/run.rc"; } &
    job=$!
    ( sleep "$limit"; echo "no title after $limit s" >> "$out/run.log"; kill -TERM -- -"$job" ) &
    guard=$!
    exec 8< "$out/progress"
    title=
    while read -r -u 8 frame screen; do
        if [ "$screen" = title ]; then title=$(secs "$t0"); break; fi
    done
    [ -n "$title" ] && kill -TERM -- -"$job" 2>/dev/null
    wait "$job" 2>/dev/null  # without the shell's line on the job it ended
    exec 8<&-
    kill -- -"$guard" 2>/dev/null
    wait "$guard" 2>/dev/null
    if [ -n "$title" ]; then
        fig title_s "$title"
        fig title_frame "$frame"
    else
        fig title_s none
        fig run_rc "$(cat "$out/run.rc" 2>/dev/null || echo killed)"
    fi
    ;;
test)
    cd glint || exit 1
    t0=$(now_ms)
    timeout "$limit" make test 2>&1 | stamp "$t0" > "$out/test.log"
    fig test_rc "${PIPESTATUS[0]}"
    fig test_s "$(secs "$t0")"
    ;;
esac
EOF
}

run_case() {  # root|sudo|nosudo
    local name=$1 r=$out/$1 home who figs
    local -a as
    echo "=== $name: $(date -u +%H:%M:%S) UTC"
    rm -rf "$r"
    current=$r
    mkdir -p "$r"
    cp -a "$base/." "$r/"
    # The root's own file, never a link it holds (that would point into the host).
    rm -f "$r/etc/resolv.conf"
    cp -L /etc/resolv.conf "$r/etc/resolv.conf"
    # The host's name, as an installed system knows its own (sudo looks it up).
    rm -f "$r/etc/hostname" "$r/etc/hosts"
    hostname > "$r/etc/hostname"
    printf '127.0.0.1\tlocalhost\n127.0.1.1\t%s\n' "$(hostname)" > "$r/etc/hosts"
    mkdir -p "$r/opt/check/out"
    chmod 1777 "$r/opt/check/out"
    cp "$out/glint.bundle" "$r/opt/check/"
    chmod 644 "$r/opt/check/glint.bundle"
    write_newcomer "$r"
    mount_root "$r"

    if [ "$name" = root ]; then
        home=/root who=root as=()
    else
        home=/home/$user who=$user as=(runuser -u "$user" --)
        chroot "$r" useradd -m -s /bin/bash "$user"
    fi
    if [ "$name" = sudo ]; then
        # sudo comes in before the run, and its traces go: the run starts from an empty cache.
        { chroot "$r" apt-get update -qq &&
          DEBIAN_FRONTEND=noninteractive chroot "$r" apt-get install -y -qq sudo; } \
            > "$r/opt/check/out/sudo-install.log" 2>&1 || { say "$name: installing sudo failed"; return 1; }
        chroot "$r" apt-get clean
        rm -rf "$r"/var/lib/apt/lists/*
        echo "$user ALL=(ALL) NOPASSWD: ALL" > "$r/etc/sudoers.d/$user"
        chmod 440 "$r/etc/sudoers.d/$user"
        chroot "$r" usermod -aG sudo "$user"
    fi

    local path=/usr/local/bin:/usr/bin:/bin
    [ "$who" = root ] && path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
    local -a env=(env -i HOME="$home" USER="$who" LOGNAME="$who" SHELL=/bin/bash PATH="$path"
                  DISPLAY=":$display" TERM=dumb)
    local packages_before disk_before
    packages_before=$(chroot "$r" dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii')
    disk_before=$(du -sbx "$r" | cut -f1)

    local phase=run
    [ "$name" = nosudo ] && phase=nosudo
    [ "$stop" = deps ] && [ "$name" != nosudo ] && phase=deps
    local load_start load_end
    load_start=$(cut -d' ' -f1-3 /proc/loadavg)
    waited chroot "$r" "${as[@]}" "${env[@]}" bash /opt/check/newcomer.sh "$limit" "$phase"
    figs=$r/opt/check/out/figures
    local build=$r$home/glint/build run_mb=
    [ -d "$build" ] && run_mb=$(du -sb "$build" | cut -f1)
    local built
    built=$(find "$build" -maxdepth 1 -type f -perm -u+x -printf '%f ' 2>/dev/null)
    if [ "$phase" = run ] && grep -q '^title_s=[0-9]' "$figs"; then
        # No network: the tests meet no X server but those they start.
        waited unshare --net -- sh -c 'ip link set lo up && exec "$@"' sh \
            chroot "$r" "${as[@]}" "${env[@]}" bash /opt/check/newcomer.sh "$limit" test
    fi

    load_end=$(cut -d' ' -f1-3 /proc/loadavg)
    local packages_after debs
    packages_after=$(chroot "$r" dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii')
    debs=$(find "$r/var/cache/apt/archives" -maxdepth 1 -name '*.deb' -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
    get() { sed -n "s/^$1=//p" "$figs" | tail -1; }
    # The seconds in front of a log's first line that matches.
    stamp_of() { grep -m1 -E "$1" "$2" | awk '{ print $1 }'; }
    local log=$r/opt/check/out/run.log tlog=$r/opt/check/out/test.log

    say ""
    say "== $name ($who, $(nproc) cores, commit ${commit:0:10})"
    say "host load average (1, 5, 15 min) at the start: $load_start; at the end: $load_end"
    say "clone: $(get clone_s) s"
    say "packages: $(( packages_after - packages_before )) installed ($packages_before before), $(mib "$debs") of .deb downloaded"
    grep -hE 'Need to get|newly installed' "$log" 2>/dev/null | sed -E 's/^ *[0-9.]+ /apt: /' | tee -a "$summary"
    say "debconf lines: $(grep -c -i 'debconf' "$log" 2>/dev/null) ; make directory lines: $(grep -c 'Entering directory' "$log" 2>/dev/null)"
    local ok=1
    case $phase in
    deps)
        say "make deps: exit $(get deps_rc) after $(mins "$(get deps_s)")"
        [ "$(get deps_rc)" = 0 ] || ok=0
        ;;
    run)
        local title
        title=$(get title_s)
        if [ "$title" = none ] || [ -z "$title" ]; then
            say "make run: NO TITLE (exit $(get run_rc)); its last lines:"
            tail -15 "$log" | tee -a "$summary"
            ok=0
        else
            say "make run: title after $(mins "$title") from the clone (frame $(get title_frame))"
            say "  packages in by $(stamp_of '^ *[0-9.]+ -- ' "$log") s, the game started at $(stamp_of '\./glint$' "$log") s"
            say "built by make run: $built"
            say "build folder after make run: $(mib "${run_mb:-0}")"
        fi
        if [ -n "$(get test_rc)" ]; then
            local line
            line=$(grep -E '[0-9]+% tests passed' "$tlog" | tail -1 | sed -E 's/^ *[0-9.]+ //')
            say "make test: exit $(get test_rc) after $(mins "$(get test_s)"): ${line:-no summary line}"
            say "  the tests started at $(stamp_of 'Test project' "$tlog") s; $(grep -m1 -E 'Total Test time' "$tlog" | sed -E 's/^ *[0-9.]+ //')"
            grep -E '\(Failed\)|\(Timeout\)|\*\*\*Failed|\*\*\*Timeout|\*\*\*Exception' "$tlog" | sed -E 's/^ *[0-9.]+ +//' | sort -u | tee -a "$summary"
            [ "$(get test_rc)" = 0 ] || { ok=0; tail -15 "$tlog" | tee -a "$summary"; }
            say "build folder after make test: $(mib "$(du -sb "$build" | cut -f1)")"
        fi
        say "root grew by $(mib $(( $(du -sbx "$r" | cut -f1) - disk_before )))"
        ;;
    nosudo)
        say "make run: exit $(get run_rc) after $(get run_s) s; it printed:"
        sed 's/^/  | /' "$log" | tee -a "$summary"
        # It must stop before building, with what is missing on one line and how root installs it.
        [ "$(get run_rc)" != 0 ] || ok=0
        grep -q 'not found' "$log" && ok=0
        grep -q 'apt-get install' "$log" || ok=0
        grep -q 'cmake.*xvfb' "$log" || ok=0
        [ -e "$build/glint" ] && ok=0
        [ "$packages_after" = "$packages_before" ] || ok=0
        # The command it names, run by root as given, leaves nothing for make to install.
        local cmd
        cmd=$(grep -m1 'apt-get install' "$log" | sed -E 's/^ +//')
        if [ $ok = 1 ] && [ -n "$cmd" ]; then
            say "as root: $cmd"
            waited chroot "$r" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb \
                timeout "$limit" sh -c "$cmd" > "$r/opt/check/out/root-install.log" 2>&1
            local root_rc=$?
            say "  exit $root_rc; $(( $(chroot "$r" dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii') - packages_before )) packages installed"
            waited chroot "$r" "${as[@]}" "${env[@]}" bash -c 'cd ~/glint && make deps' \
                > "$r/opt/check/out/deps-after.log" 2>&1
            local rc=$?
            [ $root_rc = 0 ] || ok=0
            say "then make deps as $who: exit $rc$([ -s "$r/opt/check/out/deps-after.log" ] && echo ", it printed:")"
            sed 's/^/  | /' "$r/opt/check/out/deps-after.log" | tee -a "$summary"
            [ $rc = 0 ] && [ ! -s "$r/opt/check/out/deps-after.log" ] || ok=0
        fi
        ;;
    esac
    say "$name: $([ $ok = 1 ] && echo PASS || echo FAIL)"

    end_root_processes "$r"
    current=
    findmnt -rn -o TARGET | grep "^$r/" | sort -r | while read -r m; do
        umount "$m" 2>/dev/null || umount -l "$m"
    done
    [ $ok = 1 ]
}

echo "Commit $commit; X server :$display; logs in $out/<run>/opt/check/out/"
failed=0
for name in $runs; do
    run_case "$name" || failed=1
done
echo
echo "Summary ($summary):"
grep -E '^[a-z]+: (PASS|FAIL)$' "$summary"
exit $failed
