#!/usr/bin/env bash
# check-install.sh <build folder>: installs the built game into a prefix under a temporary DESTDIR, checks the
# desktop file and the AppStream file with their validators and the icon sizes, then runs the installed game
# headless from another working folder with the source and build trees out of its reach (hidden behind empty
# folders in a private mount namespace when the system allows one; FORNALIA_RESOURCES and the development
# variables unset) and fails on any line of its log that tells of a missing file or a placeholder picture.
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=/opt/fornalia
DESTDIR="$work/dest" cmake --install "$build" --prefix "$prefix" > "$work/install.log"
root="$work/dest$prefix"
app=io.fornalia.Fornalia

fail() { echo "check-install: $*" >&2; exit 1; }
[ -x "$root/bin/fornalia" ] || fail "no program in $root/bin"
[ -f "$root/share/fornalia/Dialog/dialogs.bin" ] || fail "no packed tables in $root/share/fornalia"
[ -f "$root/share/fornalia/Art/recipes.pack" ] || fail "no baked art in $root/share/fornalia/Art"
for size in 16 24 32 48 64 128 256; do
    [ -s "$root/share/icons/hicolor/${size}x${size}/apps/fornalia.png" ] || fail "no ${size}x${size} icon"
done
desktop-file-validate "$root/share/applications/$app.desktop"
appstreamcli validate --no-net "$root/share/metainfo/$app.metainfo.xml"
# No installed text file may point back at the tree it was built in (the programs carry the build tree only in
# their debug information and as the fallback of a development run).
if grep -rlIF "$build" "$root" > "$work/leaks" 2>/dev/null; then fail "installed files name the build folder: $(cat "$work/leaks")"; fi

mkdir -p "$work/elsewhere" "$work/home" "$work/empty"
run_game() {
    cd "$work/elsewhere"
    env -u FORNALIA_RESOURCES -u FORNALIA_SOURCE_DIR -u FORNALIA_ART_DIR -u FORNALIA_TEST_DATA \
        FORNALIA_HOME="$work/home" FORNALIA_HEADLESS=1 FORNALIA_FRAMES=400 SDL_AUDIODRIVER=dummy \
        "$root/bin/fornalia" > "$work/run.log" 2>&1
}
export -f run_game
export work root
hide="mount --bind '$work/empty' '$source_dir'"
case "$build" in "$source_dir"/*) ;; *) hide="$hide && mount --bind '$work/empty' '$build'" ;; esac
if unshare -m --propagation private true 2>/dev/null; then
    unshare -m --propagation private bash -c "$hide && run_game" || { cat "$work/run.log"; fail "the installed game failed"; }
else
    echo "check-install: no private mount namespace here; the trees stay visible (FORNALIA_* variables unset)"
    run_game || { cat "$work/run.log"; fail "the installed game failed"; }
fi
if grep -E "placeholder|not found|Can't load|no picture or recipe|no sheet file|cannot read|from its recipes" \
        "$work/run.log" > "$work/problems"; then
    cat "$work/problems"
    fail "the installed game missed some of its files"
fi
grep -q "Loading is done" "$work/run.log" || { cat "$work/run.log"; fail "the installed game did not finish loading"; }
echo "check-install: the installed game ran from $prefix alone"
