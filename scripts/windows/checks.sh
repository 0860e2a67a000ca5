# Step 3 of the Windows build (scripts/windows.sh): the checks of the zip and of the program under Wine.
# Each check prints one line of its outcome (and what went wrong) and sets failed=1 when it fails.
failed=0

# Wine keeps its own prefix beside the libraries' cache; Mono and Gecko are never asked for.
prepare_wine() {
  export WINEPREFIX=$cache/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
  export SDL_AUDIODRIVER=dummy
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Preparing Wine's prefix $WINEPREFIX"
    DISPLAY= wine64 wineboot -i >/dev/null 2>&1 || true
    wineserver -w
  fi
  appdata=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming
}
# Debian's wine64 alone, without the wrappers of the wine package.
wine64() { /usr/lib/wine/wine64 "$@"; }
wineserver() { /usr/lib/wine/wineserver64 "$@"; }

# Every shipped file has its licence with it, the meanings are WordNet's alone, and the records come as
# defaults only, so unzipping over an older folder replaces none of the player's.
check_shipped() {
  local list=$win/shipped.txt
  if ! GLIMMO_MEANINGS=$top/build/tools/dict/glimmo-meanings bash scripts/check-shipped.sh --list "$zip_file" \
    >"$list"; then
    echo "Shipped files: a part without its licence, or meanings not WordNet's ($list):"
    grep -v $'\t' "$list" | head -20 || true
    failed=1
  elif unzip -Z1 "$zip_file" | grep -Eq '^glimmo-deluxe/data/(hiscores|bestword|history)\.dat$'; then
    echo "Shipped files: the zip carries records that unzipping over an older folder would replace"
    failed=1
  else
    echo "Shipped files: $(grep -c $'\t' "$list") files, each with its licence ($list)"
  fi
}

# The program's own resources, read back from the packaged executable: the icon, the version from the
# project and the manifest with its monitor scale and Windows versions.
check_resources() {
  local exe=$stage/glimmo.exe rc=$win/resources.rc version_text
  version_text=$(cat "$win/version.txt")
  if ! $host-windres -i "$exe" -O rc -o "$rc" 2>"$win/resources.err"; then
    echo "Resources: cannot be read back from $exe ($(head -1 "$win/resources.err"))"
    failed=1
    return
  fi
  local missing=()
  grep -q 'RT_GROUP_ICON' "$rc" || missing+=("the icon")
  grep -q "VALUE \"ProductVersion\", \"$version_text\"" "$rc" || missing+=("the version $version_text")
  grep -Eq "FILEVERSION ${version_text%%.*}, ?${version_text#*.}, ?0, ?0" "$rc" || missing+=("the file version")
  for text in PerMonitorV2 'true/pm' 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a 35138b9a-5d96-4fbd-8e2d-a2440225f93a; do
    grep -aq "$text" "$exe" || missing+=("the manifest's $text")
  done
  if ((${#missing[@]})); then
    echo "Resources: glimmo.exe lacks ${missing[*]} ($rc)"
    failed=1
  else
    echo "Resources: glimmo.exe has its icon, version $version_text and a manifest aware of each monitor's scale"
  fi
}

# The test suite under Wine, as one process, and the rules' own tests.
check_test_suites() {
  # The test programs find the DLLs and fonts beside them, as the game does in its package; their game
  # folder holds the native build's word lists, sounds and music.
  local d
  for d in "$win/tests" "$win"; do
    cp "$stage"/*.dll "$d/"
    rm -rf "$d/fonts"
    cp -r "$stage/fonts" "$d/fonts"
  done
  mkdir -p "$win/game/data"
  rm -rf "$win/game/data/english" "$win/game/wavs" "$win/game/music"
  cp -r build/game/data/english "$win/game/data/"
  cp -r build/game/wavs build/game/music "$win/game/"
  # Each run starts from an empty temporary folder: a file a failed test left read-only would stop the
  # next run's tests from clearing their folders.
  rm -rf "$WINEPREFIX/drive_c/users/$(id -un)/Temp/"glimmo_*
  # As root, in a mount namespace of the suite's own, where the tests can make a folder read-only with a
  # bind mount (tests/read_only.h); the machine's mounts are untouched.
  local isolated=0
  if [ "$(id -u)" -eq 0 ] && command -v unshare >/dev/null; then
    isolated=1
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
  fi
  echo "Running the test suite under Wine (one process$([ $isolated = 1 ] && echo ", read-only folders by bind mounts"))"
  if ! (cd "$win" && if [ $isolated = 1 ]; then
      unshare -m --propagation private bash -c 'GLIMMO_WINE_MOUNTS=1 DISPLAY= /usr/lib/wine/wine64 "$@"; status=$?
        /usr/lib/wine/wineserver64 -k 2>/dev/null; exit $status' _ tests/glimmo_tests.exe --gtest_brief=1
    else
      DISPLAY= wine64 tests/glimmo_tests.exe --gtest_brief=1
    fi >"$win/wine-tests.log" 2>&1); then
    grep -E -A3 '^\[  FAILED  \]|Failure$' "$win/wine-tests.log" | head -40 || true
    failed=1
  fi
  grep -E '^\[==========\]|^\[  PASSED  \]|^\[  FAILED  \]' "$win/wine-tests.log" | tail -3
  if ! (cd "$win" && DISPLAY= wine64 tests/glimmo_rules_tests.exe --gtest_brief=1 >"$win/wine-rules-tests.log" 2>&1); then
    grep -E '^\[  FAILED  \]|Failure' "$win/wine-rules-tests.log" | head -20 || true
    failed=1
  fi
  grep -E '^\[  PASSED  \]|^\[  FAILED  \]' "$win/wine-rules-tests.log" | tail -2
}

# The runner's dumps of a seeded game (the board, every word found, the scores) must not depend on the
# system; the log and the folders it names do, and are left out of the comparison.
dump_fields() {  # the game's own fields of a dump, one a line; the log goes
  sed -e 's/,"log":\[.*\]//' "$1" | tr ',' '\n'
}
check_seeded_game() {
  local compare_dir=$win/seeded side script=tests/fixtures/windows/seeded.script
  rm -rf "$compare_dir"
  mkdir -p "$compare_dir/linux" "$compare_dir/windows"
  for side in linux windows; do
    cp -r build/game/data "$compare_dir/$side/"
    rm -f "$compare_dir/$side/data/glimmo.ini" "$compare_dir/$side/data/history.dat"
    cp data/*.dat "$compare_dir/$side/data/"
    cp -r build/game/wavs build/game/music "$compare_dir/$side/"
  done
  build/glimmo-script --seed 7 --dir "$compare_dir/linux" "$script" >"$compare_dir/linux.json"
  (cd "$win" && DISPLAY= wine64 ./glimmo-script.exe --seed 7 --dir "$compare_dir/windows" "$top/$script") |
    tr -d '\r' >"$compare_dir/windows.json"
  if [ -s "$compare_dir/linux.json" ] &&
    diff <(dump_fields "$compare_dir/linux.json") <(dump_fields "$compare_dir/windows.json") >"$compare_dir/diff"; then
    echo "Seeded game: the same dump under Wine as on Linux ($(dump_fields "$compare_dir/linux.json" | wc -l) fields)"
  else
    echo "Seeded game: the dumps differ ($compare_dir/diff):"
    head -20 "$compare_dir/diff"
    failed=1
  fi
}

# The zip unpacked where the player may not write (Program Files): a read-only bind mount of its folder in
# a mount namespace of this check's own (root only; the machine's mounts are untouched). Started from its
# own folder, as Explorer does, the game plays and keeps its records in %APPDATA%\glimmo-deluxe; a newer
# package (another stamp, another word list) renews the copies there and leaves the records alone.
play_read_only() {  # the folder to mount read-only, the script; prints the runner's dumps
  local folder=$1 script=$2 exe=$1/glimmo-deluxe/glimmo.exe
  # A Wine server of the namespace's own, which sees the folder read-only as the game does.
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  unshare -m --propagation private bash -c '
    mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" || exit 3
    cd "$1/glimmo-deluxe" && DISPLAY= /usr/lib/wine/wine64 "$2" --seed 7 --exe "$3" "$4"
    status=$?
    /usr/lib/wine/wineserver64 -k 2>/dev/null
    exit $status' _ "$folder" "$win/glimmo-script.exe" "$exe" "$script" | tr -d '\r'
}
check_read_only_copy() {
  if [ "$(id -u)" -ne 0 ] || ! command -v unshare >/dev/null; then
    echo "Read-only copy: not checked (needs root for a read-only bind mount)"
    return
  fi
  local dir=$win/readonly script=$win/readonly.script mine out second
  rm -rf "$dir" "$appdata/glimmo-deluxe"
  mkdir -p "$dir"
  (cd "$dir" && unzip -q "$zip_file")
  printf 'start\nwait 3000\nclick %d %d\nwait 5000\ndump\nclick %d %d\nwait 5000\n' $((play_left + button / 2)) \
    $((play_top + button / 2)) $((quit_left + quit_width / 2)) $((quit_top + quit_height / 2)) >"$script"
  mine=$appdata/glimmo-deluxe
  out=$(play_read_only "$dir" "$script" 2>"$win/readonly.err")
  local problems=()
  [[ $out == *'"GameRunning":1'* ]] || problems+=("Play started no game")
  [ "$(cat "$mine/data/history.dat" 2>/dev/null)" = $'1\r' ] || problems+=("no games-played count in $mine/data")
  cmp -s "$mine/data/hiscores.dat" data/hiscores.dat || problems+=("the high scores were not the shipped ones")
  [ -f "$dir/glimmo-deluxe/data/history.dat" ] && problems+=("it wrote into its read-only folder")
  # A newer package: another stamp and a word list with one word more; the player's records stay.
  if ((${#problems[@]} == 0)); then
    printf 'PLAYER\r\n4242\r\n' >"$mine/data/hiscores.dat"
    printf 'Glimmo Deluxe newer\r\n' >"$dir/glimmo-deluxe/package.stamp"
    printf 'ZZZ\r\n' >>"$dir/glimmo-deluxe/data/english/3.dic"
    second=$(play_read_only "$dir" "$script" 2>>"$win/readonly.err")
    cmp -s "$mine/data/english/3.dic" "$dir/glimmo-deluxe/data/english/3.dic" ||
      problems+=("the copy of the word lists was not renewed")
    [ "$(head -c 6 "$mine/data/hiscores.dat")" = PLAYER ] || problems+=("the player's high scores were replaced")
    [[ $second == *'"GameRunning":1'* ]] || problems+=("the second start played no game")
  fi
  if ((${#problems[@]})); then
    echo "Read-only copy: $(IFS=';'; echo "${problems[*]}") ($win/readonly.err)"
    head -5 "$win/readonly.err"
    failed=1
  else
    echo "Read-only copy: plays from a read-only folder with its records in %APPDATA%, copies renewed by a newer package"
  fi
}

# The places the window checks click, from the game itself (the native scenario runner's --layout).
read_layout() {
  local name left top width height
  while read -r name left top width height; do
    case "$name" in
      board) board_x=$left board_y=$top board=$width ;;
      play) play_left=$left play_top=$top button=$width ;;
      quit) quit_left=$left quit_top=$top quit_width=$width quit_height=$height ;;
    esac
  done < <(build/glimmo-script --layout)
  [ -n "${board:-}" ] && [ -n "${button:-}" ] || { echo "no layout from build/glimmo-script --layout" >&2; return 1; }
}

# The display scale Wine tells its programs, as Windows' own setting (96 at 100 %, 144 at 150 %).
set_dpi() {
  local key
  for key in 'HKCU\Control Panel\Desktop' 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
    DISPLAY= wine64 reg add "$key" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  done
  wineserver -w 2>/dev/null || true
}

# The packaged game in a folder of its own, on an Xvfb screen of the given size with Wine told the given
# display scale (LogPixels, 96 at 100 %): its window must have the size expected, and a click on Play, where
# it shows, must roll the board.
check_window() {  # name, screen WxH, LogPixels, expected window width and height, shots folder's suffix
  local name=$1 screen=$2 dpi=$3 want_w=$4 want_h=$5 shots=$win/window-$6
  rm -rf "$shots"
  mkdir -p "$shots"
  cp -r "$stage" "$shots/glimmo-deluxe"
  local n display="" xvfb=""
  for n in $(seq 90 120); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "${screen}x24" -nolisten tcp >"$shots/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do
      DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1 && { display=":$n"; break; }
      sleep 0.1
    done
    [ -n "$display" ] && break
    kill "$xvfb" 2>/dev/null || true
  done
  if [ -z "$display" ]; then
    echo "Window ($name): no Xvfb display could be started"
    failed=1
    return
  fi
  local ok=0 id="" outcome
  set_dpi "$dpi"
  # The runs above had no display, and Wine's desktop process outlives them for a few seconds: a window
  # asked of that one cannot be made. A Wine of its own, started on this display, makes it.
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  (cd "$shots/glimmo-deluxe" && DISPLAY=$display wine64 ./glimmo.exe >"$shots/game.log" 2>&1) &
  for _ in $(seq 120); do
    id=$(DISPLAY=$display xdotool search --onlyvisible --name 'Glimmo Deluxe' 2>/dev/null | head -1 || true)
    [ -n "$id" ] && break
    sleep 0.5
  done
  if [ -z "$id" ]; then
    outcome="no window appeared under Wine ($shots/game.log)"
  else
    sleep 3  # the start-up banner and the first frame; Wine places the window only after it appears
    local X Y W H
    X=$(DISPLAY=$display xwininfo -id "$id" | sed -n 's/.*Absolute upper-left X: *//p')
    Y=$(DISPLAY=$display xwininfo -id "$id" | sed -n 's/.*Absolute upper-left Y: *//p')
    W=$(DISPLAY=$display xwininfo -id "$id" | sed -n 's/.*Width: *//p')
    H=$(DISPLAY=$display xwininfo -id "$id" | sed -n 's/.*Height: *//p')
    # The game's pixels to the window's: the window is the picture scaled (it opens unscaled or at the
    # monitor's scale, never letterboxed).
    at() { echo $(($1 * W / 1024)); }
    region() {  # shot, left, top, size in the game's pixels: that square of the window
      convert "$shots/$1.png" -crop "$(at "$4")x$(at "$4")+$((X + $(at "$2")))+$((Y + $(at "$3")))" +repage \
        "$shots/$1-$2-$3.png"
    }
    differ() {  # how many pixels of a square differ between two shots
      local count
      count=$(compare -metric AE "$shots/$1-$3-$4.png" "$shots/$2-$3-$4.png" null: 2>&1 || true)
      echo "${count%% *}"
    }
    # Two shots without a click: the Play button stands still; then the click, and the button goes grey
    # while the board rolls.
    DISPLAY=$display import -window root "$shots/idle1.png"
    sleep 1
    DISPLAY=$display import -window root "$shots/idle2.png"
    DISPLAY=$display xdotool mousemove $((X + $(at $((play_left + button / 2))))) \
      $((Y + $(at $((play_top + button / 2))))) click 1
    sleep 5  # the dice roll, with their banner
    DISPLAY=$display import -window root "$shots/after.png"
    local shot
    for shot in idle1 idle2 after; do
      region $shot "$play_left" "$play_top" "$button"
      region $shot "$board_x" "$board_y" "$board"
    done
    local still pressed rolled side=$(($(at "$board") * $(at "$board")))
    still=$(differ idle1 idle2 "$play_left" "$play_top")
    pressed=$(differ idle2 after "$play_left" "$play_top")
    rolled=$(differ idle2 after "$board_x" "$board_y")
    convert "$shots/after.png" -crop "${W}x${H}+$X+$Y" +repage "$shots/window-after-play.png"
    if [ "$W" != "$want_w" ] || [ "$H" != "$want_h" ]; then
      outcome="the window is $W x $H, not $want_w x $want_h ($shots/)"
    elif [ "${still%.*}" = 0 ] && [ "${pressed%.*}" -gt $(($(at "$button") * $(at "$button") / 4)) ] 2>/dev/null &&
      [ "${rolled%.*}" -gt $((side / 4)) ] 2>/dev/null; then
      ok=1
      outcome="a $W x $H window; Play rolled the board ($rolled of $side board pixels changed; $shots/window-after-play.png)"
    else
      outcome="Play did not start a game (button still $still, pressed $pressed, board $rolled; $shots/)"
    fi
  fi
  echo "Window ($name): $outcome"
  # Only this check's Wine and Xvfb end here; Wine is told 100 % again.
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  set_dpi 96
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  [ $ok = 1 ] || failed=1
}

run_checks() {
  prepare_wine
  check_shipped
  check_resources
  check_test_suites
  check_seeded_game
  if read_layout; then
    check_read_only_copy
    check_window "100 %" 1280x1024 96 1024 768 100
    # At 150 % the window is one and a half times as large where the screen holds that, else as large as
    # it holds (a 1080-line screen: 1080 / 768 of the picture).
    check_window "150 %" 1920x1200 144 1536 1152 150
    check_window "150 % on 1920 x 1080" 1920x1080 144 1440 1080 150-1080
  else
    failed=1
  fi
  if [ $failed = 0 ]; then
    echo "Windows: package built, tests passed under Wine"
  else
    echo "Windows: some checks failed (see above)" >&2
  fi
  return $failed
}
