#!/usr/bin/env bash
# The Debian package as scripts/package makes it from a clean copy of the source: named and versioned as the
# project; dependencies read from the program's shared libraries (plus the font and GL it opens by name); the
# program in /usr/games and stripped, hardened (hardening-check) and built with Debian's flags in the project's own
# code; the copyright file and the changelog in its doc folder; lintian --pedantic has nothing to say. Then a
# second copy in another folder must give the very same bytes (diffoscope shows the difference when not). Both
# are compiled afresh, without the compiler cache.
# Usage: package_test.sh SOURCE_DIR VERSION
set -uo pipefail
src=$1 version=$2
id=org.example.brevalo
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

# A copy of the source as a clone would have it (tracked and new files, nothing ignored such as build folders).
copy() {
  mkdir -p "$1"
  if git -C "$src" rev-parse --git-dir >/dev/null 2>&1; then
    (cd "$src" && git ls-files -z --cached --others --exclude-standard | xargs -0 tar -cf - --no-recursion) | tar -xf - -C "$1"
  else
    (cd "$src" && tar -cf - --exclude='./build*' --exclude=./.tmp .) | tar -xf - -C "$1"
  fi
}
package() {  # SOURCE_COPY -> the .deb it makes
  (cd "$1" && env -u SOURCE_DATE_EPOCH CCACHE_DISABLE=1 BUILD_DIR=build-package ./scripts/package) >"$1.log" 2>&1 \
    || { tail -30 "$1.log"; echo "FAIL: scripts/package in $1"; exit 1; }
  ls "$1"/build-package/brevalo_*.deb
}

# Both copies first, so both builds see the same source even while it is being edited.
copy "$work/a/brevalo"
copy "$work/bb/another/place/brevalo"
deb=$(package "$work/a/brevalo")
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "brevalo_${version}_$arch.deb" ] || fail "package named $(basename "$deb")"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
[ "$(dpkg-deb -f "$deb" Section)" = "games" ] || fail "section $(dpkg-deb -f "$deb" Section)"

# Every shared library the program needs comes from a package it depends on (found by dpkg-shlibdeps).
depends=$(dpkg-deb -f "$deb" Depends)
names=$(sed 's/ ([^)]*)//g; s/, */\n/g' <<<"$depends")
dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/games/brevalo
for lib in $(objdump -p "$program" | awk '/NEEDED/{print $2}'); do
  path=$(ldconfig -p | awk -v l="$lib" '$1 == l && /x86-64|x86_64|aarch64|AArch64/ {print $NF; exit}')
  [ -n "$path" ] || path=$(ldconfig -p | awk -v l="$lib" '$1 == l {print $NF; exit}')
  owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -1 | cut -d: -f1)
  [ -n "$owner" ] || owner=$(dpkg -S "$path" 2>/dev/null | head -1 | cut -d: -f1)
  grep -qxF -- "$owner" <<<"$names" || fail "$lib ($owner) is not among the dependencies: $depends"
done
for pkg in fonts-dejavu-core libgl1; do
  grep -qxF -- "$pkg" <<<"$names" || fail "$pkg is not among the dependencies"
done

# The files of an install, under /usr with the program among the games.
for f in usr/games/brevalo usr/share/brevalo/lang/English.json usr/share/applications/$id.desktop \
  usr/share/metainfo/$id.metainfo.xml usr/share/man/man6/brevalo.6.gz usr/share/icons/hicolor/scalable/apps/$id.svg \
  usr/share/icons/hicolor/48x48/apps/$id.png usr/share/doc/brevalo/copyright usr/share/doc/brevalo/changelog.gz; do
  [ -s "$work/root/$f" ] || fail "not in the package: /$f"
done
[ -e "$work/root/usr/bin" ] && fail "the package has /usr/bin: $(ls "$work/root/usr/bin")"
file "$program" | grep -q 'not stripped' && fail "the packaged program is not stripped"
zcat "$work/root/usr/share/doc/brevalo/changelog.gz" | head -1 | grep -qF "brevalo ($version) " \
  || fail "the changelog's first entry is not $version"
grep -q '^License: GPL-3+$' "$work/root/usr/share/doc/brevalo/copyright" || fail "the copyright file names no GPL-3+"

# The packaged program plays, finding its data from /usr/games.
BREVALO_PREFS_DIR=$work/prefs SDL_AUDIODRIVER=dummy "$program" --headless --seats Y:bot,B:bot --seed 1 --lang Spanish \
  >"$work/play.out" 2>&1 || fail "the packaged program: $(tail -3 "$work/play.out")"
grep -q '^result1: ' "$work/play.out" || fail "the packaged program printed no results"

# Hardened, and Debian's flags reach every file of the project's own (fortify needs them: -O and the define).
if command -v hardening-check >/dev/null; then
  hardening-check "$program" >"$work/hardening" 2>&1
  for feature in "Position Independent Executable" "Stack protected" "Fortify Source functions" \
    "Read-only relocations" "Immediate binding" "Stack clash protection"; do
    grep -q "^ $feature: yes" "$work/hardening" || fail "hardening-check: $(grep "^ $feature" "$work/hardening")"
  done
else
  fail "no hardening-check (devscripts; scripts/install-deps desktop installs it)"
fi
commands=$(grep '"command":' "$work/a/brevalo/build-package/compile_commands.json")
unflagged=$(grep -v -e '-D_FORTIFY_SOURCE=2 .*-O3 ' -e 'tools/icons' <<<"$commands" | head -3)
[ -z "$unflagged" ] || fail "compiled without Debian's flags and Release's -O3: $unflagged"
grep -q 'src/app/main.cpp' <<<"$commands" || fail "no compile command for the program's own code"

if command -v lintian >/dev/null; then
  # The one override answers a false spelling match that only some builds' code layout produces (texts packed
  # side by side at -O3); a build where it does not appear leaves the override unused, which is no fault.
  lintian --pedantic --display-info --fail-on error,warning,pedantic "$deb" >"$work/lintian" 2>&1 \
    || fail "lintian: $(cat "$work/lintian")"
  ! grep -E '^[IPWE]: ' "$work/lintian" | grep -v ': unused-override spelling-error-in-binary ' >"$work/tags" \
    || fail "lintian: $(cat "$work/tags")"
else
  fail "no lintian (scripts/install-deps desktop installs it)"
fi

# Reproducible: another folder, of another length.
deb2=$(package "$work/bb/another/place/brevalo")
if ! cmp -s "$deb" "$deb2"; then
  if command -v diffoscope >/dev/null; then
    diffoscope --text - "$deb" "$deb2" | head -60
  fi
  fail "two builds of the same source in two folders differ"
fi

[ "$fails" -eq 0 ] && echo "package: all checks passed ($(sha256sum <"$deb" | cut -c1-16) twice)"
exit $((fails > 0))
