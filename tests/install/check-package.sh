#!/usr/bin/env bash
# Builds the Debian package twice, as a packager would, and checks it: two clones of the commit
# under test, made at different times, in different folders and with different umasks, each run
# the package workflow, and the two .deb files must be byte-identical, with every file in them
# dated at the commit. Then lintian must find nothing to say about the package, its control
# fields must name no site or address that does not exist, and the game in it must carry
# Debian's hardening. Its licence and changelog must be those of a native package, and the
# Debian source package in packaging/debian must describe the game as it does.
#
# The commit under test is the source tree's HEAD: changes not yet committed are not in it.
#
# Usage: check-package.sh CMAKE SOURCE_DIR WORK_DIR
set -uo pipefail

cmake=$1 source=$2 work=$3
# shellcheck source=SCRIPTDIR/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh" || exit 1

commit=$(git -C "$source" rev-parse HEAD) || exit 1
commit_time=$(git -C "$source" log -1 --format=%ct "$commit") || exit 1
echo "commit $commit, committed at $(date -u -d "@$commit_time" '+%F %T') UTC ($commit_time)"
rm -rf "$work"
mkdir -p "$work"

# The package as the README's command makes it, under the given umask; prints the .deb's path.
# The time comes from the commit, not from the environment.
build_package() {
    (umask "$2" && cd "$1" && env -u SOURCE_DATE_EPOCH -u DEB_BUILD_MAINT_OPTIONS \
        CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-4}" \
        "$cmake" --workflow --preset package >"$1.log" 2>&1) || {
        tail -n 30 "$1.log" >&2
        return 1
    }
    ls "$1"/build/package/plinkets_*.deb
}

make_twice "$source" "$commit" "$commit_time" "$work" build_package "the package"

# Reproducible: byte-identical packages, every member and file dated at the commit.
if [ -n "$second" ]; then
    sha256sum "$first" "$second"
    if ! cmp -s "$first" "$second"; then
        fail "the two packages differ; their control files and file checksums, first and second:"
        contents() {
            dpkg-deb --ctrl-tarfile "$1" | tar -x -O ./control ./md5sums
            dpkg-deb --fsys-tarfile "$1" | TZ=UTC tar -tv --full-time
        }
        diff <(contents "$first") <(contents "$second") | sed 's/^/    /' >&2
    fi
fi
commit_date=$(TZ=UTC date -d "@$commit_time" '+%F %T')
undated=$( (dpkg-deb --fsys-tarfile "$first" | TZ=UTC tar -tv --full-time &&
    dpkg-deb --ctrl-tarfile "$first" | TZ=UTC tar -tv --full-time) |
    grep -v -F " $commit_date ")
# The second clone's copy of the package is kept beside the first's for a look.
[ -n "$second" ] && cp "$second" "$work/second.deb"
[ -z "$undated" ] || fail "files in the package are not dated $commit_date: $undated"
# Both in the C locale, so that they name the month alike whatever the user's locale.
undated_members=$(TZ=UTC LC_ALL=C ar tv "$first" |
    grep -c -v -F "$(TZ=UTC LC_ALL=C date -d "@$commit_time" '+%b %e %H:%M %Y')")
[ "$undated_members" -eq 0 ] || fail "$undated_members member(s) of the .deb are not dated at the commit"

# Lintian, with every check Debian 12's lintian has, down to the pedantic and experimental ones,
# finds no tag at all.
tags=$(lintian -EvIL +pedantic "$first" 2>/dev/null)
echo "lintian -EvIL +pedantic:"
echo "${tags:-(no tags)}" | sed 's/^/    /'
# Debian 13's lintian validates the metadata with appstream 1.0, which warns that it names no
# home page (url-homepage-missing): the project has none yet, and the metadata names no address
# rather than one that leads nowhere (install.tree says the same). Lintian's tag for it is let
# pass only while that warning is all the validator says of the package's files.
tree=$work/validated
mkdir -p "$tree" && dpkg-deb -x "$first" "$tree"
validated=$(LC_ALL=C.UTF-8 appstreamcli validate-tree --no-net --pedantic "$tree" 2>&1)
if grep -q -E '^\s*W: .*url-homepage-missing' <<<"$validated" &&
    ! grep -E '^\s*[EW]: ' <<<"$validated" | grep -q -v 'url-homepage-missing'; then
    echo "    (appstream-metadata-validation-failed: appstream only misses the home page)"
    tags=$(grep -v -E '^W: plinkets: appstream-metadata-validation-failed ' <<<"$tags")
fi
echo "$tags" | grep -q -E '^[EWIPXO]: ' && fail "lintian reports the package"

# The control fields: the project has no web site, so no Homepage, and no mail address, so the
# maintainer's address is in the reserved domain .invalid, which plainly cannot reach anyone.
[ -z "$(dpkg-deb -f "$first" Homepage)" ] || fail "the package names a homepage"
maintainer=$(dpkg-deb -f "$first" Maintainer)
[[ $maintainer =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\.invalid\>$ ]] ||
    fail "the maintainer '$maintainer' is not a name with an address in .invalid"
# Qt's Wayland platform is a package of its own: a player on a Wayland desktop gets it with the
# game, unless they choose otherwise.
recommends=$(dpkg-deb -f "$first" Recommends)
[[ ", $recommends," == *", qt6-wayland,"* ]] ||
    fail "the package does not recommend qt6-wayland (Recommends: '$recommends')"

# Hardening: the game in the package, as it is installed, checked by devscripts' hardening-check.
# Two of its lines cannot pass on Debian 12 or 13 and are reported but not required: control flow
# integrity needs every linked object marked for CET, and their C start files (Scrt1.o) are not,
# so no program linked there has it, Debian's own included; and its test for fortified
# functions fails a program whose only fortifiable calls have sizes unknown at compile time
# (here memcpy, memset and memmove inside std::string and Qt), which it documents as a false
# alarm. _FORTIFY_SOURCE itself is checked on the package build's compile commands instead.
installed=$work/installed
mkdir -p "$installed" && dpkg-deb -x "$first" "$installed"
echo "hardening-check:"
hardening-check -v "$installed/usr/games/plinkets" | sed 's/^/    /'
# Each architecture's own protection of branches is required where it applies only: control flow
# integrity (IBT and SHSTK, above) is x86's, branch protection (BTI and PAC) AArch64's, which
# Debian 13's hardening-check looks for on every architecture.
optional=(--nocfprotection --nofortify)
architecture=$(dpkg-deb -f "$first" Architecture)
if [ "$architecture" != arm64 ] && [[ $(hardening-check --help 2>&1) == *--nobranchprotection* ]]; then
    optional+=(--nobranchprotection)
fi
hardening-check -q "${optional[@]}" "$installed/usr/games/plinkets" ||
    fail "hardening-check finds the game not hardened"
compile_db=$(dirname "$first")/compile_commands.json
commands=$(grep -c '"command":' "$compile_db")
fortified=$(grep '"command":' "$compile_db" | grep -F -e ' -D_FORTIFY_SOURCE=2 ' |
    grep -c -F -e ' -O2 ')
[ "$commands" -gt 0 ] && [ "$fortified" -eq "$commands" ] ||
    fail "only $fortified of $commands compile commands have -D_FORTIFY_SOURCE=2 with -O2"

# The native package's own documents: the licence as Debian keeps it, and a changelog that
# dpkg-parsechangelog reads, compressed as Debian keeps it, of the package's version and dated on
# the day that NEWS gives this release.
docs=$work/docs
mkdir -p "$docs" && dpkg-deb -x "$first" "$docs"
doc=$docs/usr/share/doc/plinkets
grep -q -F "MIT License" "$doc/copyright" || fail "the package's copyright file is not MIT's licence"
package_version=$(dpkg-deb -f "$first" Version)
news_heading=$(grep -m1 -E '^[0-9]+\.[0-9]+\.[0-9]+ ' "$doc/NEWS")
[ "${news_heading% (*}" = "$package_version" ] ||
    fail "the package's NEWS opens with '$news_heading', not with version $package_version"
kind=$(file -b "$doc/changelog.gz")
case $kind in
*"was "* | *"last modified"*) fail "changelog.gz carries a file name or time: $kind" ;;
*"max compression"*) ;;
*) fail "changelog.gz is not compressed with gzip -9: $kind" ;;
esac
entry=$(gunzip -c "$doc/changelog.gz" | dpkg-parsechangelog -l - 2>&1)
echo "changelog, latest entry:"
echo "$entry" | sed 's/^/    /'
grep -q -x -F "Version: $package_version" <<<"$entry" ||
    fail "the changelog's latest entry is not of version $package_version"
entry_date=$(sed -n 's/^Date: //p' <<<"$entry")
[ -n "$entry_date" ] && [ "($(date -u -d "$entry_date" +%F))" = "${news_heading#* }" ] ||
    fail "the changelog's latest entry is not dated as NEWS's '$news_heading'"

# The Debian source package (packaging/debian) describes the game as this package does.
control=$source/packaging/debian/control
source_description=$(sed -n '/^Package: plinkets$/,/^$/p' "$control" |
    sed -n '/^Description: /,/^[^ ]/p' | grep -v -E '^[A-Z][A-Za-z-]*: ' | sed 's/^ //')
source_synopsis=$(sed -n '/^Package: plinkets$/,/^$/s/^Description: //p' "$control")
[ "$(printf '%s\n%s' "$source_synopsis" "$source_description")" = \
    "$(dpkg-deb -f "$first" Description | sed 's/^ //')" ] ||
    fail "packaging/debian/control describes the game otherwise than the package does"

finish "the package is reproducible, lintian clean and hardened"
