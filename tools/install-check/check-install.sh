#!/usr/bin/env bash
# check-install.sh <build folder>: installs the built game (stripped, as a distribution does) into a prefix under a
# temporary DESTDIR, checks the desktop and AppStream files with their validators, the icon sizes, the licence, that
# the libraries are stripped and that no build stamp came along, then runs the installed game headless from another
# working folder with the source and build trees out of its reach (hidden behind empty folders in a private mount
# namespace when the system allows one; FORNALIA_RESOURCES and the development variables unset) and fails on any
# line of its log that tells of a missing file or a placeholder picture. It does so twice: in the layout the build
# was configured for, and moved into Debian's games layout (games/fornalia, share/games/fornalia) under another
# prefix, which the game must find from its own place as well.
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=/opt/fornalia
DESTDIR="$work/dest" cmake --install "$build" --prefix "$prefix" --strip > "$work/install.log"
root="$work/dest$prefix"
app=io.fornalia.Fornalia
# The layout the build was configured with.
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
bindir=$(cache_value CMAKE_INSTALL_BINDIR); bindir=${bindir:-bin}
datadir=$(cache_value FORNALIA_INSTALL_DATADIR); datadir=${datadir:-share/fornalia}
libdir=$(cache_value FORNALIA_INSTALL_LIBDIR); libdir=${libdir:-lib/fornalia}

fail() { echo "check-install: $*" >&2; exit 1; }
[ -x "$root/$bindir/fornalia" ] || fail "no program in $root/$bindir"
[ -f "$root/$datadir/Dialog/dialogs.bin" ] || fail "no packed tables in $root/$datadir"
[ -f "$root/$datadir/Dialog/dialogs.ready" ] || fail "no ready form of the tables in $root/$datadir"
[ -f "$root/$datadir/Art/recipes.pack" ] || fail "no baked art in $root/$datadir/Art"
[ -s "$root/share/doc/fornalia/LICENSE" ] || fail "no licence in $root/share/doc/fornalia"
grep -q "<project_license>MIT</project_license>" "$root/share/metainfo/$app.metainfo.xml" ||
    fail "the metainfo does not name the licence"
# Nothing the bake keeps for itself.
if find "$root" \( -name "*.stamp" -o -name ".bake" -o -name "*.key" -o -name "*.part" \) | grep -q .; then
    fail "build stamps installed: $(find "$root" \( -name "*.stamp" -o -name ".bake" -o -name "*.key" \) | head -5)"
fi
# --strip leaves no debug information in the program or its libraries.
for file in "$root/$bindir/fornalia" "$root/$libdir"/*.so*; do
    [ -e "$file" ] || continue
    if readelf -S "$file" | grep -q "\.debug_info"; then fail "$file is not stripped"; fi
done
for size in 16 24 32 48 64 128 256; do
    [ -s "$root/share/icons/hicolor/${size}x${size}/apps/fornalia.png" ] || fail "no ${size}x${size} icon"
done
desktop-file-validate "$root/share/applications/$app.desktop"
appstreamcli validate --no-net "$root/share/metainfo/$app.metainfo.xml"
# No installed text file may point back at the tree it was built in (the programs carry the build tree only in
# their debug information and as the fallback of a development run).
if grep -rlIF "$build" "$root" > "$work/leaks" 2>/dev/null; then fail "installed files name the build folder: $(cat "$work/leaks")"; fi

mkdir -p "$work/elsewhere" "$work/home" "$work/empty"
# run_game <program>: the installed game, headless, from elsewhere, with the trees hidden.
run_game() {
    cd "$work/elsewhere"
    rm -rf "$work/home" && mkdir -p "$work/home"
    env -u FORNALIA_RESOURCES -u FORNALIA_SOURCE_DIR -u FORNALIA_ART_DIR -u FORNALIA_TEST_DATA \
        FORNALIA_HOME="$work/home" FORNALIA_HEADLESS=1 FORNALIA_FRAMES=400 SDL_AUDIODRIVER=dummy \
        "$1" > "$work/run.log" 2>&1
}
export -f run_game
export work
hide="mount --bind '$work/empty' '$source_dir'"
case "$build" in "$source_dir"/*) ;; *) hide="$hide && mount --bind '$work/empty' '$build'" ;; esac
check_run() {
    local program=$1 where=$2
    if unshare -m --propagation private true 2>/dev/null; then
        unshare -m --propagation private bash -c "$hide && run_game '$program'" ||
            { cat "$work/run.log"; fail "the installed game failed ($where)"; }
    else
        echo "check-install: no private mount namespace here; the trees stay visible (FORNALIA_* variables unset)"
        run_game "$program" || { cat "$work/run.log"; fail "the installed game failed ($where)"; }
    fi
    if grep -E "placeholder|not found|Can't load|no picture or recipe|no sheet file|cannot read|from its recipes" \
            "$work/run.log" > "$work/problems"; then
        cat "$work/problems"
        fail "the installed game missed some of its files ($where)"
    fi
    grep -q "Loading is done" "$work/run.log" ||
        { cat "$work/run.log"; fail "the installed game did not finish loading ($where)"; }
    if grep -q "ready form of the data tables" "$work/run.log"; then
        grep "ready form" "$work/run.log"
        fail "the installed game did not read its tables' ready form ($where)"
    fi
}
check_run "$root/$bindir/fornalia" "$bindir, $datadir"
echo "check-install: the installed game ran from $prefix alone ($bindir, $datadir)"

# The same files moved into the games layout under another prefix, the libraries where the program's RUNPATH
# looks for them.
games="$work/games/usr"
mkdir -p "$games/games" "$games/share/games" "$(dirname "$games/$libdir")"
cp -a "$root/$bindir/fornalia" "$games/games/fornalia"
cp -a "$root/$datadir" "$games/share/games/fornalia"
[ -d "$root/$libdir" ] && cp -a "$root/$libdir" "$games/$libdir"
check_run "$games/games/fornalia" "games layout"
echo "check-install: the installed game ran from its games layout alone (games, share/games/fornalia)"
