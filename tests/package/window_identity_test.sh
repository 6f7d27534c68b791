#!/usr/bin/env bash
# The window as the desktop sees it, under Xvfb: its WM_CLASS is the application ID, which names the desktop entry
# (and its StartupWMClass), so the launcher and the window are one on the panel; and it carries the game's icon.
# Usage: window_identity_test.sh PROGRAM APP_ID
set -uo pipefail
program=$1 id=$2
for tool in xvfb-run xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool (scripts/install-deps desktop installs it)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/look.sh" <<'LOOK'
"$1" --prefs-dir "$2/prefs" --window 640x360 --scene brevalomenu --screenshot "$2/menu.png" --at 4 >"$2/run.log" 2>&1 &
pid=$!
for _ in $(seq 1 120); do
  w=$(xwininfo -root -tree 2>/dev/null | grep -o '0x[0-9a-f]* "Brevalo"' | head -1 | cut -d' ' -f1)
  [ -n "$w" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.5
done
[ -n "$w" ] && xprop -id "$w" WM_CLASS _NET_WM_ICON | head -2
wait "$pid"
LOOK
SDL_AUDIODRIVER=dummy timeout 300 xvfb-run -a -s "-screen 0 1280x720x24" bash "$work/look.sh" "$program" "$work" >"$work/out" 2>&1
fails=0
grep -qx "WM_CLASS(STRING) = \"$id\", \"$id\"" "$work/out" || { echo "FAIL: WM_CLASS: $(cat "$work/out" "$work/run.log")"; fails=1; }
grep -q "Icon (64 x 64)" "$work/out" || { echo "FAIL: the window has no 64 x 64 icon: $(head -3 "$work/out")"; fails=1; }
[ "$fails" -eq 0 ] && echo "window: WM_CLASS $id and its icon"
exit "$fails"
