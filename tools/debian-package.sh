#!/usr/bin/env bash
# Builds the Debian source package from the source release in a fresh Debian 12 or 13 root, as a
# distribution would, and checks it: `cmake --workflow --preset source` makes the release
# tarball, packaging/debian from that tarball becomes its debian/ folder, dpkg-buildpackage
# -us -uc builds the source and binary packages (its dh_auto_test runs the tests that need no
# display), lintian judges both (no error and no warning may remain; every tag is printed), and
# the autopkgtest of debian/tests runs against the package built.
#
# Usage: sudo tools/debian-package.sh RELEASE [COMMIT]
#   RELEASE 12 (bookworm) or 13 (trixie); COMMIT defaults to HEAD.
# The fresh root is made by tools/clean-root.sh in build/debian-package/CODENAME (its log is the
# file log there; the packages and lintian's and autopkgtest's output stay in root/root/debian).
# It takes a few minutes, needs the network, and is not part of CI.
#
# Inside the root, the tool runs itself as `tools/debian-package.sh --inside`.
set -euo pipefail

if [ "${1:-}" != --inside ]; then
    case "${1:?usage: $0 RELEASE [COMMIT]}" in
    12 | bookworm) codename=bookworm ;;
    13 | trixie) codename=trixie ;;
    *)
        echo "unknown release: $1 (12 or 13)" >&2
        exit 2
        ;;
    esac
    cd "$(dirname "$0")/.."
    PLINKETS_CLEAN_COMMAND='bash tools/debian-package.sh --inside' \
        exec bash tools/clean-root.sh "$1" plain "${2:-HEAD}" "build/debian-package/$codename"
fi

# Inside the fresh root, in a clone of the commit, as root.
export DEBIAN_FRONTEND=noninteractive
step() { echo "=== $*"; }

step "the tools: the source release's, dpkg-buildpackage's, lintian and autopkgtest"
apt-get update -q
apt-get install -y -q --no-install-recommends cmake ninja-build g++ git xz-utils \
    dpkg-dev debhelper lintian autopkgtest

step "the source release"
cmake --workflow --preset source
tarball=$(ls build/source/plinkets-*.tar.xz)
(cd build/source && sha256sum -c "$(basename "$tarball").sha256")
name=$(basename "$tarball" .tar.xz)
version=${name#plinkets-}

step "the source package's tree: the release unpacked, with its packaging/debian as debian/"
work=/root/debian
rm -rf "$work" && mkdir -p "$work"
cp "$tarball" "$work/plinkets_$version.orig.tar.xz"
tar -C "$work" -xf "$tarball"
tree=$work/$name
cp -a "$tree/packaging/debian" "$tree/debian"
apt-get build-dep -y -q "$tree"

step "dpkg-buildpackage -us -uc"
(cd "$tree" && DEB_BUILD_OPTIONS="parallel=${PLINKETS_JOBS:-4}" dpkg-buildpackage -us -uc)
packaged=$(cd "$tree" && dpkg-parsechangelog -S Version)
changes=$work/plinkets_${packaged}_$(dpkg --print-architecture).changes
ls -l "$work"

step "lintian on the source and binary packages"
# Every check, down to the pedantic and experimental ones; overridden tags are shown too.
lintian -EvIL +pedantic --show-overrides "$changes" | tee "$work/lintian.txt" || true
if grep -E '^[EW]: ' "$work/lintian.txt"; then
    echo "FAIL: lintian reports errors or warnings" >&2
    exit 1
fi

step "autopkgtest (debian/tests) against the package built"
status=0
autopkgtest --output-dir "$work/autopkgtest" "$work"/plinkets_"${packaged}"_*.deb "$tree" -- null ||
    status=$?
# 0: every test passed; 2: some were skipped, which none of these may be.
[ "$status" -eq 0 ] || { echo "FAIL: autopkgtest ended with status $status" >&2; exit 1; }
echo "the source package builds, is lintian clean and passes its autopkgtest"
