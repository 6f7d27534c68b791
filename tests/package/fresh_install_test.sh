#!/usr/bin/env bash
# The package on a machine that has nothing: a bare Debian root (made by shared/tools/fresh-machine) installs it
# with apt, which brings every dependency the package names, and the installed `brevalo` plays a bot match there
# to its results (the same match as the build's own program, when a build folder is given).
# Usage: fresh_install_test.sh PACKAGE.deb | BUILD_DIR (the package is then made by scripts/package from the
# source, and the installed program must play the build's own program's match)
#
# Making a bare root takes minutes, so that is done only when asked (BREVALO_FRESH_MACHINE=1; scripts/package
# --fresh asks); once one exists (kept in $BREVALO_FRESH_CACHE, default ~/.cache/brevalo/fresh-root, or the one the
# tool keeps in /tmp) the test takes under a minute: every run installs into its own copy of it. Needs root, the
# Debian mirror (skipped when apt cannot reach it) and the project's shared/tools beside the checkout (or
# BREVALO_FRESH_MACHINE_TOOL). Exit 77 (skipped) when there is no bare root or no tool and the test was not asked
# for.
set -uo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
cache=${BREVALO_FRESH_CACHE:-${HOME:-/root}/.cache/brevalo/fresh-root}
base=""
for b in "$cache/fresh-root.base" /tmp/fresh-root.base; do
  [ -x "$b/bin/bash" ] && { base=$b; break; }
done
if [ -z "$base" ] && [ "${BREVALO_FRESH_MACHINE:-0}" != 1 ]; then
  echo "skipped: no bare Debian root yet; BREVALO_FRESH_MACHINE=1 makes one (minutes) and runs the test"
  exit 77
fi
tool=${BREVALO_FRESH_MACHINE_TOOL:-$here/../shared/tools/fresh-machine}
if [ ! -x "$tool" ]; then
  [ "${BREVALO_FRESH_MACHINE:-0}" = 1 ] && { echo "FAIL: no fresh-machine tool at $tool"; exit 1; }
  echo "skipped: no fresh-machine tool at $tool (BREVALO_FRESH_MACHINE_TOOL names it)"
  exit 77
fi
[ "$(id -u)" -eq 0 ] || { echo "FAIL: a bare root needs root"; exit 1; }

work=$(mktemp -d)
# The tool mounts /proc, /sys and /dev into its copy and unmounts them when it ends; should it have been killed
# first, the removal must not follow those mounts into the machine's own.
cleanup() {
  for m in proc sys dev; do umount -l "$work/tmp/fresh-root.run/$m" 2>/dev/null || true; done
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT

expected=""
if [ -d "$1" ]; then
  set -- "$(cd "$1" && pwd)"
  (cd "$here" && BUILD_DIR=$work/cpack ./scripts/package) >"$work/cpack.log" 2>&1 || { tail -30 "$work/cpack.log"; exit 1; }
  expected=$(cd / && BREVALO_PREFS_DIR=$work/prefs SDL_AUDIODRIVER=dummy "$1/brevalo" --headless --seats Y:bot,B:bot \
    --seed 1 | grep '^signature: ')
  [ -n "$expected" ] || { echo "FAIL: the build's own program played no match"; exit 1; }
  set -- "$work"/cpack/brevalo_*.deb
fi
deb=$(readlink -f "$1")

# The tool keeps its bare root and its working copy in TMPDIR: a folder of this run's own, with the bare root
# linked in (or made there and then kept in the cache), keeps parallel runs and other users of the tool apart.
mkdir -p "$work/tmp"
if [ -n "$base" ]; then
  cp -al "$base" "$work/tmp/fresh-root.base"
fi

# The tool clones the project it is started from into the root: a one-commit repository holding the package.
mkdir "$work/repo"
cp "$deb" "$work/repo/"
git -C "$work/repo" init -q
git -C "$work/repo" add .
git -C "$work/repo" -c user.name=test -c user.email=test@localhost commit -qm package
inside='set -e
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq || { echo "the Debian mirror cannot be reached"; exit 77; }
apt-get install -y -qq --no-install-recommends ./brevalo_*.deb >/tmp/apt.log || { tail -20 /tmp/apt.log; exit 1; }
# Where a user'"'"'s login shell finds games.
export PATH=$PATH:/usr/games
echo "installed: $(command -v brevalo) $(brevalo --version)"
cd /
SDL_AUDIODRIVER=dummy brevalo --headless --seats Y:bot,B:bot --seed 1'
(cd "$work/repo" && TMPDIR=$work/tmp "$tool" "$inside") >"$work/out" 2>&1
rc=$?
if [ -z "$base" ] && [ -x "$work/tmp/fresh-root.base/bin/bash" ]; then
  mkdir -p "$cache" && rm -rf "$cache/fresh-root.base" && mv "$work/tmp/fresh-root.base" "$cache/"
fi
if [ "$rc" -eq 77 ] && grep -q 'mirror cannot be reached' "$work/out"; then
  echo "skipped: the Debian mirror cannot be reached from the bare root"
  exit 77
fi
fails=0
fail() { echo "FAIL: $*"; fails=1; }
[ "$rc" -eq 0 ] || fail "exit $rc"
grep -q '^installed: /usr/games/brevalo brevalo ' "$work/out" || fail "not installed as /usr/games/brevalo"
grep -q '^result1: ' "$work/out" || fail "the installed program printed no results"
[ -z "$expected" ] || grep -qx "$expected" "$work/out" || fail "another match than the build's ($expected)"
if [ "$fails" -ne 0 ]; then tail -30 "$work/out"; exit 1; fi
grep -E '^(installed|result|signature)' "$work/out"
echo "fresh install: all checks passed"
