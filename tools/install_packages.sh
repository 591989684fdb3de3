#!/bin/sh
# Installs those of the named Debian packages that are missing, with apt-get: as root, or
# through sudo. A user who has neither is told which packages are missing and the command
# to run as root, and the script fails.
#   tools/install_packages.sh PACKAGE...
missing=
for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
done
missing=${missing# }
[ -n "$missing" ] || exit 0

if [ "$(id -u)" = 0 ]; then
    as_root=
elif command -v sudo > /dev/null 2>&1 &&
        { sudo -n true 2> /dev/null || id -nG | tr ' ' '\n' | grep -qx -e sudo -e admin; }; then
    # sudo drops the caller's environment: the variable is set on apt-get's side of it.
    as_root=sudo
else
    echo "Missing packages: $missing. Install them as root, then run make again:" >&2
    echo "  su -c 'apt-get update && apt-get install -y $missing'" >&2
    exit 1
fi
echo "Installing: $missing"
# apt's and dpkg's own lines (a thousand or more on a fresh machine) go to a log, shown only
# when the install fails.
log=$(mktemp) || exit 1
trap 'rm -f "$log"' EXIT
if $as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq > "$log" 2>&1 &&
        $as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >> "$log" 2>&1; then
    echo "Installed."
else
    tail -n 30 "$log" >&2
    echo "The install failed (apt-get's last lines above)." >&2
    exit 1
fi
