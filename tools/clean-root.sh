#!/usr/bin/env bash
# Runs the README's test command in a fresh Debian 12 or Debian 13 root, as a new user's machine
# would, with one of the set-ups that ordinary machines have, and prints one line with the result
# and time.
# Needs mmdebstrap, and root (the root is entered with chroot in private mount and process
# namespaces: a container without systemd, so no /tmp/.X11-unix and a /tmp of its own).
# Usage: tools/clean-root.sh RELEASE SET-UP [COMMIT] [FOLDER]
#   RELEASE 12 (bookworm) or 13 (trixie)
#   SET-UP  plain                 nothing added
#           liberation            fonts-liberation beside DejaVu (wine recommends it)
#           liberation2           fonts-liberation2 beside DejaVu
#           noto                  fonts-noto-core beside DejaVu (a KDE desktop's default font)
#           no-dejavu-liberation  fonts-liberation before fontconfig, so DejaVu never arrives
#           no-dejavu-urw         fonts-urw-base35 before fontconfig, so DejaVu never arrives
#           de                    the de_DE.UTF-8 locale, LANG set to it
#   COMMIT  what to clone from this repository (default HEAD)
#   FOLDER  where the root and the log go (default build/clean-root/CODENAME-SET-UP); removed
#           first
# PLINKETS_CLEAN_COMMAND, if set, runs instead of the README's test command (in the clone).
# Several set-ups can run side by side. The log of the command is FOLDER/log.
set -euo pipefail

usage="usage: $0 RELEASE SET-UP [COMMIT] [FOLDER]"
case "${1:?$usage}" in
12 | bookworm) codename=bookworm ;;
13 | trixie) codename=trixie ;;
*)
    echo "unknown release: $1 (12 or 13)" >&2
    exit 2
    ;;
esac
setup=${2:?$usage}
commit=$(git rev-parse --verify "${3:-HEAD}^{commit}")
folder=$(realpath -m "${4:-build/clean-root/$codename-$setup}")
mirror=${PLINKETS_MIRROR:-http://deb.debian.org/debian}
command=${PLINKETS_CLEAN_COMMAND:-'bash tools/install-deps --all && cmake --workflow --preset ci && cmake --workflow --preset windows && cmake --workflow --preset web'}

# Packages added before the README's command runs, and the locale it runs in.
first=()
locale=C.UTF-8
case "$setup" in
plain) ;;
liberation) first=(fonts-dejavu-core fonts-liberation) ;;
liberation2) first=(fonts-dejavu-core fonts-liberation2) ;;
noto) first=(fonts-dejavu-core fonts-noto-core) ;;
no-dejavu-liberation) first=(fonts-liberation) ;;
no-dejavu-urw) first=(fonts-urw-base35) ;;
de) first=(locales) locale=de_DE.UTF-8 ;;
*)
    echo "unknown set-up: $setup" >&2
    exit 2
    ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "run as root" >&2; exit 1; }
command -v mmdebstrap >/dev/null || { echo "missing: mmdebstrap (apt-get install mmdebstrap)" >&2; exit 1; }

root=$folder/root
rm -rf "$folder"
mkdir -p "$folder"
log=$folder/log

# A minimal system with apt, git and certificates, from Debian's own mirror, with the security
# and point-release updates an installed machine has.
mmdebstrap --variant=apt --include=ca-certificates,git "${first[@]/#/--include=}" \
    "$codename" "$root" \
    "deb $mirror $codename main" "deb $mirror $codename-updates main" \
    "deb ${mirror%/debian}/debian-security $codename-security main" >"$folder/mmdebstrap.log" 2>&1 ||
    { echo "mmdebstrap failed: see $folder/mmdebstrap.log" >&2; exit 1; }
# The machine's own network settings: its name servers, and the certificate authorities it adds
# to Debian's (a proxy of the local network, say), as a new machine on that network has them.
cp /etc/resolv.conf "$root/etc/resolv.conf"
if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
    cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
    chroot "$root" update-ca-certificates >>"$folder/mmdebstrap.log" 2>&1
fi
if [ "$setup" = de ]; then
    echo "de_DE.UTF-8 UTF-8" >"$root/etc/locale.gen"
    chroot "$root" locale-gen >>"$folder/mmdebstrap.log" 2>&1
fi

# A clone of the commit, as a new user makes one.
git clone --quiet --no-checkout "$(git rev-parse --path-format=absolute --git-common-dir)" \
    "$root/root/plinkets"
git -C "$root/root/plinkets" checkout --quiet --detach "$commit"

start=$(date +%s)
status=0
unshare --mount --pid --fork --propagation private bash -c '
    root=$1
    mount --rbind /dev "$root/dev"
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    mount -t tmpfs -o mode=755 tmpfs "$root/run"
    exec chroot "$root" env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        TERM=dumb LANG="$2" bash -c "cd /root/plinkets && $3"
' bash "$root" "$locale" "$command" >"$log" 2>&1 || status=$?
seconds=$(($(date +%s) - start))

case "$setup" in
no-dejavu-*)
    chroot "$root" dpkg-query -W fonts-dejavu-core >/dev/null 2>&1 &&
        echo "note: DejaVu was missing until tools/install-deps installed fonts-dejavu-core" >>"$log"
    ;;
esac
if [ "$status" -eq 0 ]; then
    result=passed
else
    result="failed ($status): $(grep -E '^[[:space:]]*[0-9]+ - |tests failed' "$log" | tr -s ' ' | paste -sd';' - | cut -c1-300)"
fi
printf '%s | %s | %s | %s | %d min %02d s | %s\n' "$codename" "$setup" "${commit:0:10}" "$result" \
    $((seconds / 60)) $((seconds % 60)) "$log"
exit "$status"
