#!/bin/bash
# The real window's running costs under Xvfb: the CPU time the idle window takes over 30 s after start-up,
# and the resident memory once a game is running. Each run plays in a copy of the game folder, so the
# records of the folder given are never touched. Prints one line a run, then the medians.
#
#   bench/window_figures.sh GAME_FOLDER [RUNS] [IDLE_SECONDS]
#
# With SHOTS=FOLDER set, a screenshot of the running game of each run is saved there, to check that the
# game did start.
# Needs Xvfb and xdotool (scripts/setup.sh installs them). The machine's load average is printed with each
# run: compare figures only between runs made under the same load.
set -euo pipefail

game=$(realpath "${1:?usage: $0 GAME_FOLDER [RUNS] [IDLE_SECONDS]}")
runs=${2:-3}
idle=${3:-30}
[ -x "$game/glimmo" ] || { echo "$game/glimmo: no game there" >&2; exit 1; }
ticks=$(getconf CLK_TCK)
work=$(mktemp -d)
xpid=""
gpid=""
cleanup() {
  [ -n "$gpid" ] && kill "$gpid" 2>/dev/null || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The play button's middle, from the layout's own numbers (kPlayButton: 32 pixels square at 168, 408).
play_x=184
play_y=424

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }

cpus=()
rsss=()
for run in $(seq 1 "$runs"); do
  # A display no other X server holds (other programs on the machine may run their own).
  n=$((90 + run))
  while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 10)); done
  display=":$n"
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xpid=$!
  for _ in $(seq 50); do DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

  rm -rf "$work/game"
  cp -r "$game" "$work/game"
  (cd "$work/game" && DISPLAY=$display exec ./glimmo >"$work/game.log" 2>&1) &
  gpid=$!
  sleep 10  # start-up, the greeting and the update check

  before=$(cpu_ticks "$gpid")
  sleep "$idle"
  after=$(cpu_ticks "$gpid")
  cpu=$(awk -v t=$((after - before)) -v s="$idle" -v hz="$ticks" 'BEGIN {printf "%.2f", 100 * t / hz / s}')

  DISPLAY=$display xdotool mousemove "$play_x" "$play_y" click 1
  sleep 10  # the roll, then the game running
  rss=$(rss_kib "$gpid")
  if [ -n "${SHOTS:-}" ]; then DISPLAY=$display import -window root "$SHOTS/run$run.png"; fi

  echo "run $run: idle CPU ${cpu} % of a core over ${idle} s; running game resident ${rss} KiB" \
    "($((rss / 1024)) MB); load average $(cut -d' ' -f1-3 /proc/loadavg)"
  cpus+=("$cpu")
  rsss+=("$rss")
  kill "$gpid"
  wait "$gpid" 2>/dev/null || true
  gpid=""
  kill "$xpid"
  wait "$xpid" 2>/dev/null || true
  xpid=""
done

median() { printf '%s\n' "$@" | sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
rss=$(median "${rsss[@]}")
echo "median: idle CPU $(median "${cpus[@]}") % of a core; running game resident $rss KiB ($((rss / 1024)) MB)"
