#!/usr/bin/env bash
# `cmake --install` as a Linux desktop expects it: the program, its data, desktop entry, icons, metainfo and man
# page in their places and valid; one version everywhere; nothing of the source tree in the program; and the
# installed tree still plays after being moved elsewhere (its data is found from the program's own folder).
# Usage: install_test.sh BUILD_DIR SOURCE_DIR VERSION
set -uo pipefail
build=$1 src=$2 version=$3
id=org.example.brevalo
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

cmake --install "$build" --prefix "$work/usr" --strip >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
cd "$work/usr" || exit 1

files=(bin/brevalo share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/man/man6/brevalo.6.gz
  share/icons/hicolor/scalable/apps/$id.svg share/doc/brevalo/copyright share/doc/brevalo/changelog.gz)
for lang in "$src"/data/lang/*.json; do files+=("share/brevalo/lang/$(basename "$lang")"); done
sizes=(16 22 24 32 48 64 128 256 512)
for s in "${sizes[@]}"; do files+=("share/icons/hicolor/${s}x$s/apps/$id.png"); done
for f in "${files[@]}"; do [ -s "$f" ] || fail "not installed: $f"; done
extra=$(comm -13 <(printf '%s\n' "${files[@]}" | sort) <(find . -type f | sed 's|^\./||' | sort))
[ -z "$extra" ] || fail "installed but not expected: $extra"

# Each PNG is the size its folder names (width and height from the IHDR chunk).
for s in "${sizes[@]}"; do
  png=share/icons/hicolor/${s}x$s/apps/$id.png
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$s" ] && [ "$h" = "$s" ] || fail "$png is ${w}x$h"
done
grep -q '<svg' "share/icons/hicolor/scalable/apps/$id.svg" || fail "the scalable icon is no SVG"

desktop-file-validate "share/applications/$id.desktop" >"$work/desktop.log" 2>&1 || fail "desktop entry: $(cat "$work/desktop.log")"
appstreamcli validate --no-net --pedantic "share/metainfo/$id.metainfo.xml" >"$work/as.log" 2>&1 \
  || fail "metainfo: $(cat "$work/as.log")"
grep -E '^[EWIP]:' "$work/as.log" && fail "metainfo: the validator has remarks"
grep -q "^Icon=$id$" "share/applications/$id.desktop" || fail "the desktop entry names another icon"
# The window's WM_CLASS is the application ID (the program sets it), so the launcher and the window go together.
grep -q "^StartupWMClass=$id$" "share/applications/$id.desktop" || fail "the desktop entry names no StartupWMClass $id"
grep -q "<project_license>GPL-3.0-or-later</project_license>" "share/metainfo/$id.metainfo.xml" \
  || fail "the metainfo names no project licence"
grep -q "<control>keyboard</control>" "share/metainfo/$id.metainfo.xml" || fail "the metainfo does not say keyboard"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "share/metainfo/$id.metainfo.xml" \
  || fail "the metainfo launches another desktop entry"
[ "$(grep -c '<caption>' "share/metainfo/$id.metainfo.xml")" -eq "$(grep -cE '<screenshot( |>)' "share/metainfo/$id.metainfo.xml")" ] \
  || fail "every screenshot needs a caption"
grep -q '<content_rating type="oars-1.1"' "share/metainfo/$id.metainfo.xml" || fail "no content rating"

# One version: the program's, the metainfo's release and the man page's.
[ "$(bin/brevalo --version)" = "brevalo $version" ] || fail "--version says: $(bin/brevalo --version)"
grep -q "<release version=\"$version\"" "share/metainfo/$id.metainfo.xml" || fail "the metainfo's release is not $version"
# Each release of NEWS is in the metainfo with its notes, and in the changelog.
for v in $(sed -n 's/^Brevalo \([^ ]*\) (.*$/\1/p' "$src/NEWS"); do
  grep -A1 "<release version=\"$v\"" "share/metainfo/$id.metainfo.xml" | grep -q '<description>' \
    || fail "the metainfo has no notes for release $v"
  zcat share/doc/brevalo/changelog.gz | grep -q "^brevalo ($v) " || fail "the changelog has no release $v"
done
man=$(zcat share/man/man6/brevalo.6.gz)
grep -q "^\.TH BREVALO \"6\" .*\"brevalo $version\"" <<<"$man" || fail "man page header: $(grep '^\.TH' <<<"$man")"
for section in KEYS FILES '"REPORTING BUGS"' COPYRIGHT; do
  grep -qx "\.SH $section" <<<"$man" || fail "the man page has no $section"
done
for f in prefs.json match.json; do grep -qF "$f" <<<"$man" || fail "the man page's files lack $f"; done
# The man page is made from the current --help: every option is in it.
for opt in $(bin/brevalo --help | grep -oE -- '--[a-z][a-z-]+' | sort -u); do
  grep -qF -- "$(sed 's/-/\\-/g' <<<"$opt")" <<<"$man" || fail "the man page lacks $opt"
done

# Nothing of the build machine's source tree is in the installed program.
grep -qaF -- "$src" bin/brevalo && fail "the program holds the source path $src"

# Moved elsewhere and started from elsewhere, it finds its data beside itself.
mv "$work/usr" "$work/moved"
cd / || exit 1
export BREVALO_PREFS_DIR=$work/prefs SDL_AUDIODRIVER=dummy
unset BREVALO_DATA_DIR BREVALO_LANG_DIR
"$work/moved/bin/brevalo" --headless --seats Y:bot,B:bot --seed 1 --lang Spanish >"$work/out" 2>"$work/err"
rc=$?
[ "$rc" -eq 0 ] || fail "the moved program: exit $rc: $(tail -3 "$work/err")"
grep -q '^result1: ' "$work/out" || fail "the moved program printed no results"
# BREVALO_DATA_DIR overrides: a folder without the languages leaves only the built-in English.
mkdir -p "$work/nodata"
BREVALO_DATA_DIR=$work/nodata "$work/moved/bin/brevalo" --headless --seats Y:bot,B:bot --seed 1 --lang Spanish \
  >/dev/null 2>"$work/err"
[ $? -eq 2 ] && grep -q 'unknown language' "$work/err" || fail "BREVALO_DATA_DIR was not followed: $(cat "$work/err")"

[ "$fails" -eq 0 ] && echo "install: all checks passed"
exit $((fails > 0))
