#!/bin/bash
# The real window's running costs under Xvfb: the CPU time the idle window takes over 30 s after start-up,
# the resident memory once a game is running, and in that game how soon the window answers: from a click
# on a die (xdotool) to that die drawn lit on the screen, and from the double click that submits a word to
# the first frame of its banner, 100 of each a run. Each run plays in a copy of the game folder, so the
# records of the folder given are never touched. Prints one line a run, then the medians.
#
#   bench/window_figures.sh GAME_FOLDER [RUNS] [IDLE_SECONDS]
#
# The answer times are read off the screen itself: Xvfb keeps it in a file (-fbdir), which
# glimmo-latency-probe (built beside the game's build folder) watches from the moment it starts xdotool; a
# figure so includes xdotool's own start (its whole run is printed too, as an upper bound of that share).
# With CLICKER=probe the probe sends the measured clicks itself (the X test extension, as xdotool uses
# it), timed from just before it sends them: those figures hold no program start. The clock's own banners
# (2 and 1 minutes, 30 seconds left) may fall into a few submissions' waits and shorten them.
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
probe="$game/../glimmo-latency-probe"
[ -x "$probe" ] || probe="$(dirname "$0")/../build/glimmo-latency-probe"
[ -x "$probe" ] || { echo "glimmo-latency-probe: not built (cmake --build build --target glimmo-latency-probe)" >&2; exit 1; }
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

# The board's dice (kBoardLeft 250, kBoardTop 256, 64 pixels a die) and the banner strip (kBannerLeft 257,
# kBannerTop 202, 18 cells of 16 pixels and a gap of 1).
die_x() { echo $((250 + 64 * $1 + 32)); }
die_y() { echo $((256 + 64 * $1 + 32)); }
banner=(257 202 306 16)

# The nearest-rank percentile P of the numbers given, in milliseconds from microseconds.
percentile() {
  local p=$1
  shift
  printf '%s\n' "$@" | sort -g | awk -v p="$p" '{a[NR] = $1} END {k = int((p * NR + 99) / 100); if (k < 1) k = 1; printf "%.1f", a[k] / 1000}'
}

# The clicks measured: xdotool's, or the probe's own with CLICKER=probe.
clicker=(xdotool click 1)
[ "${CLICKER:-xdotool}" = probe ] && clicker=(@click)

# 100 clicks on dice, each from rest: the pointer moved low onto the die first (the spark a move leaves
# falls away from the die's upper part, which is watched), and the word before dropped with the right
# button at least 0.35 s before (a click during the cancel sound shows only once it has played). Prints
# the microseconds of each.
die_latencies() {
  local i c r x y out
  for i in $(seq 0 99); do
    c=$((i % 5))
    r=$((i / 5 % 5))
    x=$(die_x $c)
    y=$(die_y $r)
    xdo mousemove "$x" $((y + 20))
    sleep 0.25
    out=$("$probe" "$screen" $((x - 28)) $((y - 28)) 56 36 1000 "${clicker[@]}")
    echo "die ${out}" >>"$work/latency.log"
    echo "${out%% *}"
    xdo click 3
    sleep 0.15
  done
}

# 100 words of three dice in a row, each submitted by a double click on its last die while the banner of
# the one before still shows, so that the first frame of its banner (the strip blanked for the text to
# scroll in) shows; the first is not counted. An unknown word stays on the line: each round drops it first.
# Prints the microseconds of each.
submit_latencies() {
  local i r out
  for i in $(seq 0 100); do
    r=$((i % 5))
    xdo click 3
    for c in 0 1 2; do
      xdo mousemove "$(die_x $c)" "$(die_y $r)" click 1
    done
    sleep 0.08
    out=$("$probe" "$screen" "${banner[@]}" 1000 "${clicker[@]}")
    echo "submit ${out}" >>"$work/latency.log"
    [ "$i" -gt 0 ] && echo "${out%% *}"
    sleep 0.5
  done
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }

cpus=()
rsss=()
dieMedians=()
dieP99s=()
bannerMedians=()
bannerP99s=()
xdotoolRuns=()
for run in $(seq 1 "$runs"); do
  # A display no other X server holds (other programs on the machine may run their own).
  n=$((90 + run))
  while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 10)); done
  display=":$n"
  Xvfb "$display" -screen 0 1024x768x24 -fbdir "$work" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xpid=$!
  screen="$work/Xvfb_screen0"
  xdo() { DISPLAY=$display xdotool "$@"; }
  export DISPLAY=$display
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

  mapfile -t dies < <(die_latencies)
  mapfile -t submits < <(submit_latencies)
  if printf '%s\n' "${dies[@]}" "${submits[@]}" | grep -q timeout; then
    echo "run $run: an input had no answer on the screen within 1 s (see the lines below)" >&2
    cat "$work/latency.log" >&2
    exit 1
  fi
  if [ -n "${SHOTS:-}" ]; then DISPLAY=$display import -window root "$SHOTS/run$run-after.png"; fi

  echo "run $run: idle CPU ${cpu} % of a core over ${idle} s; running game resident ${rss} KiB" \
    "($((rss / 1024)) MB); die lit $(percentile 50 "${dies[@]}") ms median, $(percentile 99 "${dies[@]}") ms p99;" \
    "banner $(percentile 50 "${submits[@]}") ms median, $(percentile 99 "${submits[@]}") ms p99;" \
    "load average $(cut -d' ' -f1-3 /proc/loadavg)"
  cpus+=("$cpu")
  rsss+=("$rss")
  dieMedians+=("$(percentile 50 "${dies[@]}")")
  dieP99s+=("$(percentile 99 "${dies[@]}")")
  bannerMedians+=("$(percentile 50 "${submits[@]}")")
  bannerP99s+=("$(percentile 99 "${submits[@]}")")
  xdotoolRuns+=("$(awk '{print $3}' "$work/latency.log" | sort -g | awk '{a[NR] = $1} END {printf "%.1f", a[int((NR + 1) / 2)] / 1000}')")
  rm -f "$work/latency.log"
  kill "$gpid"
  wait "$gpid" 2>/dev/null || true
  gpid=""
  kill "$xpid"
  wait "$xpid" 2>/dev/null || true
  xpid=""
done

median() { printf '%s\n' "$@" | sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
rss=$(median "${rsss[@]}")
echo "median: idle CPU $(median "${cpus[@]}") % of a core; running game resident $rss KiB ($((rss / 1024)) MB);" \
  "die lit $(median "${dieMedians[@]}") ms median, $(median "${dieP99s[@]}") ms p99; banner" \
  "$(median "${bannerMedians[@]}") ms median, $(median "${bannerP99s[@]}") ms p99 (clicks by ${CLICKER:-xdotool};" \
  "the clicking command's own run: $(median "${xdotoolRuns[@]}") ms median)"
