#!/usr/bin/env bash
# The command line as a user meets it: numbers and folders that cannot be used get a message and exit 2, a
# run without a display plays the headless match, and scripted runs never touch the user's own store and
# leave no scratch folder behind. Usage: command_line_test.sh PATH/TO/brevalo
set -uo pipefail
brevalo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

# The user's own store, which no scripted run may change.
export BREVALO_PREFS_DIR=$work/user
mkdir -p "$BREVALO_PREFS_DIR" "$work/tmp"
printf '{"key_player1": "Mine", "key_active1": 1, "key_robot1": 0}\n' >"$BREVALO_PREFS_DIR/prefs.json"
userBefore=$(cat "$BREVALO_PREFS_DIR/prefs.json")
export TMPDIR=$work/tmp
run() { timeout 280 "$brevalo" "$@" >"$work/out" 2>"$work/err"; }

# Refused: exit 2 and a message naming the option.
touch "$work/a-file"
while IFS='|' read -r args mentions; do
  # shellcheck disable=SC2086
  run --headless --seats Y:bot,B:bot $args
  rc=$?
  [ "$rc" -eq 2 ] || fail "$args: exit $rc, wanted 2"
  grep -q -- "$mentions" "$work/err" || fail "$args: no word of $mentions in: $(cat "$work/err")"
  grep -q result1 "$work/out" && fail "$args: played anyway"
done <<CASES
--seed -1|--seed
--seed 18446744073709551616|--seed
--seed 1.5|--seed
--max-game-time nan|--max-game-time
--max-game-time inf|--max-game-time
--max-game-time -5|--max-game-time
--max-game-time 0|--max-game-time
--at nan|--at
--prefs-dir $work/a-file|not a directory
--window 4294967496x300|--window
--window 300x300x2|--window
--window 0x300|--window
CASES

# Accepted: a tiny time limit is a limit of no time at all, so the match stops as stuck (exit 3).
run --headless --seats Y:bot,B:bot --max-game-time 1e-400
[ $? -eq 3 ] || fail "--max-game-time 1e-400 should run and stop as stuck: $(cat "$work/err")"
run --headless --seats Y:bot,B:bot --seed +18446744073709551615 --max-game-time 1
[ $? -eq 3 ] || fail "the largest seed should be taken: $(cat "$work/err")"

# A time limit too long to count in frames is no limit at all, not one that ends the match at once.
run --headless --seats Y:bot,B:bot --seed 5 --max-game-time 1.6e17
[ $? -eq 0 ] || fail "--max-game-time 1.6e17: $(tail -2 "$work/err")"

# Without --seed a headless match draws its seed and prints it first; given back, it plays the same match.
run --headless --seats Y:bot,B:bot
seed=$(sed -n 's/^seed: //p;1q' "$work/out")
[ -n "$seed" ] || fail "no drawn seed printed first: $(head -1 "$work/out")"
drawnSig=$(grep '^signature: ' "$work/out")
run --headless --seats Y:bot,B:bot --seed "$seed"
[ "$(grep '^signature: ' "$work/out")" = "$drawnSig" ] || fail "the printed seed does not replay its match"
grep -q '^seed: ' "$work/out" && fail "a given seed is printed"
run --headless --seats Y:bot,B:bot
[ "$(grep '^signature: ' "$work/out")" = "$drawnSig" ] && fail "two runs without --seed played the same match"

# A headless run reads the user's store and makes no folder of its own for it.
mkdir -p "$work/home"
(unset BREVALO_PREFS_DIR XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME; HOME=$work/home run --headless --seats Y:bot,B:bot --seed 1)
[ -z "$(ls -A "$work/home")" ] || fail "a headless run made folders: $(cd "$work/home" && find .)"

# A --prefs-dir that takes no files is refused at the start. Root passes any permission, so as root the run
# goes without its capabilities (setpriv empties the bounding set, and the program then starts with none).
mkdir -p "$work/ro"
chmod 500 "$work/ro"
unprivileged=()
if [ "$(id -u)" -eq 0 ]; then
  if command -v setpriv >/dev/null; then unprivileged=(setpriv --bounding-set=-all --inh-caps=-all --); else unprivileged=(skip); fi
fi
if [ "${unprivileged[0]:-}" = skip ]; then
  echo "SKIP: no setpriv to run without root's powers: the read-only --prefs-dir check is not made"
else
  timeout 60 "${unprivileged[@]}" "$brevalo" --headless --seats Y:bot,B:bot --prefs-dir "$work/ro" >"$work/out" 2>"$work/err"
  rc=$?
  [ "$rc" -eq 2 ] || fail "a read-only --prefs-dir: exit $rc"
  grep -q "cannot be written" "$work/err" || fail "a read-only --prefs-dir: $(cat "$work/err")"
fi

# Two runs on one --prefs-dir: the second is refused while the first writes there.
mkdir -p "$work/shared"
# The first holds the folder once it answers its first line; until then a second run could take it first.
"$brevalo" --protocol --prefs-dir "$work/shared" < <(echo state; sleep 60) >"$work/holder" 2>&1 & holder=$!
for _ in $(seq 300); do [ -s "$work/holder" ] && break; sleep 0.1; done
for _ in $(seq 100); do
  timeout 60 "$brevalo" --headless --seats Y:bot,B:bot --seed 1 --max-game-time 1 --prefs-dir "$work/shared" >"$work/out" 2>"$work/err"
  rc=$?
  [ "$rc" -eq 2 ] && break
  sleep 0.2
done
[ "$rc" -eq 2 ] || fail "a second run on a --prefs-dir in use: exit $rc"
grep -q "another running Brevalo" "$work/err" || fail "a --prefs-dir in use: $(cat "$work/err")"
kill -9 $holder; wait $holder 2>/dev/null

# No display: say so and play the headless match instead of an invisible window.
(unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER; run --seed 3)
rc=$?
[ "$rc" -eq 0 ] || fail "no display: exit $rc: $(tail -3 "$work/err")"
grep -q "no display" "$work/err" || fail "no display: not said"
grep -q "^result1: " "$work/out" || fail "no display: no headless results"

# Scratch folders: a leftover of a killed run is removed, each run's own is removed at its end.
sh -c 'exit 0' & gone=$!
wait $gone
mkdir -p "$TMPDIR/brevalo-session-$gone-left"
"$brevalo" --protocol --seed 4 </dev/null >/dev/null 2>&1 &
sleep 0.2
run --headless --seats Y:bot,B:bot --seed 2 --max-game-time 1
[ $? -eq 3 ] || fail "headless run: $(cat "$work/err")"
[ -d "$TMPDIR/brevalo-session-$gone-left" ] && fail "a dead run's scratch folder was kept"
wait
"$brevalo" --protocol --seed 4 < <(sleep 60) >/dev/null 2>&1 & live=$!
for _ in $(seq 100); do
  [ -n "$(ls "$TMPDIR" | grep "^brevalo-session-$live-")" ] && break
  sleep 0.3
done
[ -n "$(ls "$TMPDIR" | grep "^brevalo-session-$live-")" ] || fail "a protocol run should have its own scratch folder"
kill -9 $live; wait $live 2>/dev/null
run --headless --seats Y:bot,B:bot --seed 2 --max-game-time 1
[ -z "$(ls "$TMPDIR")" ] || fail "scratch folders left behind: $(ls "$TMPDIR")"

# No scratch folder can be made: refuse instead of falling back to the user's store.
TMPDIR=$work/missing run --headless --seats Y:bot,B:bot
rc=$?
[ "$rc" -eq 2 ] || fail "no scratch folder: exit $rc"
grep -q -- "--prefs-dir" "$work/err" || fail "no scratch folder: the message should point at --prefs-dir: $(cat "$work/err")"
TMPDIR=$work/missing timeout 20 "$brevalo" --protocol --seats Y:human,B:bot <<<'set key_player1 Changed' >/dev/null 2>&1
[ "$(cat "$BREVALO_PREFS_DIR/prefs.json")" = "$userBefore" ] || fail "the user's store was changed"
[ "$(ls "$BREVALO_PREFS_DIR")" = "prefs.json" ] || fail "files added to the user's store: $(ls "$BREVALO_PREFS_DIR")"

[ "$fails" -eq 0 ] && echo "command line: all checks passed"
exit $((fails > 0))
