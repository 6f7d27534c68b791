#!/usr/bin/env bash
# The Debian package CPack makes: named and versioned as the project, dependencies read from the program's shared
# libraries (plus the font and GL it opens by name), and holding what `cmake --install` installs under /usr.
# Usage: package_test.sh BUILD_DIR VERSION
set -uo pipefail
build=$1 version=$2
id=org.example.brevalo
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work/out"/brevalo_*.deb 2>/dev/null)
[ -n "$deb" ] || { echo "FAIL: no package in $(ls "$work/out")"; exit 1; }
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "brevalo_${version}_$arch.deb" ] || fail "package named $(basename "$deb")"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
[ "$(dpkg-deb -f "$deb" Section)" = "games" ] || fail "section $(dpkg-deb -f "$deb" Section)"

# Every shared library the program needs comes from a package it depends on (found by dpkg-shlibdeps).
depends=$(dpkg-deb -f "$deb" Depends)
names=$(sed 's/ ([^)]*)//g; s/, */\n/g' <<<"$depends")
dpkg-deb -x "$deb" "$work/root"
for lib in $(objdump -p "$work/root/usr/bin/brevalo" | awk '/NEEDED/{print $2}'); do
  path=$(ldconfig -p | awk -v l="$lib" '$1 == l && /x86-64|x86_64|aarch64|AArch64/ {print $NF; exit}')
  [ -n "$path" ] || path=$(ldconfig -p | awk -v l="$lib" '$1 == l {print $NF; exit}')
  owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -1 | cut -d: -f1)
  [ -n "$owner" ] || owner=$(dpkg -S "$path" 2>/dev/null | head -1 | cut -d: -f1)
  grep -qxF -- "$owner" <<<"$names" || fail "$lib ($owner) is not among the dependencies: $depends"
done
for pkg in fonts-dejavu-core libgl1; do
  grep -qxF -- "$pkg" <<<"$names" || fail "$pkg is not among the dependencies"
done

# The same files as an install, under /usr, and the program stripped.
for f in usr/bin/brevalo usr/share/brevalo/lang/English.json usr/share/applications/$id.desktop \
  usr/share/metainfo/$id.metainfo.xml usr/share/man/man6/brevalo.6.gz usr/share/icons/hicolor/scalable/apps/$id.svg \
  usr/share/icons/hicolor/48x48/apps/$id.png; do
  [ -s "$work/root/$f" ] || fail "not in the package: /$f"
done
file "$work/root/usr/bin/brevalo" | grep -q 'not stripped' && fail "the packaged program is not stripped"

[ "$fails" -eq 0 ] && echo "package: all checks passed"
exit $((fails > 0))
