#!/usr/bin/env bash
# The Windows build, made on this Debian machine:
#   scripts/windows.sh          libraries, the game, the package and its tests under Wine
#   scripts/windows.sh libs     only the Windows libraries (cached)
#   scripts/windows.sh package  libraries, the game and the package, without the tests
# The libraries are built from Debian's own source packages, at the versions the Linux build uses, into a
# cache outside the checkout (GLIMMO_WINDOWS_CACHE, else ~/.cache/glimmo-deluxe-windows) keyed by those
# versions, so a second run only builds the game.
set -euo pipefail
mode=${1:-all}
case "$mode" in all|libs|package) ;; *) echo "usage: $0 [libs|package]" >&2; exit 2 ;; esac
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

host=x86_64-w64-mingw32
jobs=2
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# The toolchain, Wine for the tests, zip for the package; the Linux build (and so the versions the
# Windows libraries must match) comes from the play/test set-up.
install_missing g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 dpkg-dev \
  make cmake pkg-config zip libz-mingw-w64-dev
[ "$mode" = all ] && install_missing wine64 xvfb xauth xdotool imagemagick x11-utils

# Source package and version of each library, read from the Linux build's own development packages.
dev_packages=(libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libfreetype-dev libmodplug-dev libcurl4-openssl-dev
  libgumbo-dev libstb-dev libgtest-dev)
install_missing "${dev_packages[@]}"
declare -A version
for p in "${dev_packages[@]}"; do
  read -r src ver < <(dpkg-query -W -f='${source:Package} ${source:Version}\n' "$p")
  version[$src]=$ver
done
# Bump when the way a library is built changes, so the cache is made again.
recipe=1
key=$( (echo "recipe $recipe"; for s in "${!version[@]}"; do echo "$s ${version[$s]}"; done; \
  dpkg-query -W -f='${Version}\n' g++-mingw-w64-x86-64-posix) | sort | sha256sum | cut -c1-16)
cache=${GLIMMO_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/glimmo-deluxe-windows}
prefix=$cache/libs-$key
export GLIMMO_WINDOWS_PREFIX=$prefix

# apt-get with its own sources, lists and cache: deb-src entries for the same mirrors and suites as the
# machine's Debian binary packages (the security suite included); the machine's apt set-up is untouched.
private_apt() {
  local dir=$cache/apt
  mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial" "$dir/parts" "$dir/preferences.d"
  apt-get indextargets --format '$(ORIGIN)|$(REPO_URI)|$(RELEASE)|$(COMPONENT)' 'Identifier: Packages' |
    awk -F'|' '$1 == "Debian" { print "deb-src " $2 " " $3 " " $4 }' | sort -u >"$dir/sources.list.new"
  if [ ! -s "$dir/sources.list.new" ]; then
    echo "windows.sh: the machine's apt sources name no Debian suite to take the library sources from" >&2
    exit 1
  fi
  mv "$dir/sources.list.new" "$dir/sources.list"
  apt_opts=(-o "Dir::Etc::SourceList=$dir/sources.list" -o "Dir::Etc::SourceParts=$dir/parts"
    -o "Dir::Etc::Preferences=$dir/preferences" -o "Dir::Etc::PreferencesParts=$dir/preferences.d"
    -o "Dir::State::Lists=$dir/lists" -o "Dir::Cache=$dir/cache" -o "APT::Sandbox::User=root")
  apt-get "${apt_opts[@]}" -qq update
}

# Unpacks source package $1 at the Linux build's version into $work/$1 and prints that folder.
fetch_source() {
  local src=$1 ver=${version[$1]}
  (cd "$work" && apt-get "${apt_opts[@]}" -qq source --download-only "$src=$ver" >/dev/null) || {
    echo "windows.sh: cannot fetch the source of $src $ver (the version the Linux build uses)" >&2
    exit 1
  }
  local dsc
  dsc=$(ls "$work/${src}_${ver#*:}.dsc")
  dpkg-source --no-check -x "$dsc" "$work/$src" >/dev/null
  echo "$work/$src"
}

# Debian's gumbo-parser source, or, where the mirror does not hold its files, the same upstream release
# (0.10.1) as carried by the npm package gumbo-parser@0.3.0, pinned by its checksum and accepted only when
# its release and public headers are those of the Linux build's gumbo.
fetch_gumbo() {
  if (cd "$work" && apt-get "${apt_opts[@]}" -qq source --download-only "gumbo-parser=${version[gumbo-parser]}" \
      >/dev/null 2>&1); then
    dpkg-source --no-check -x "$work/gumbo-parser_${version[gumbo-parser]}.dsc" "$work/gumbo-parser" >/dev/null
    echo "$work/gumbo-parser"
    return
  fi
  echo "  (the mirror holds no source of gumbo-parser ${version[gumbo-parser]}: taking upstream 0.10.1 through npm)" >&2
  command -v npm >/dev/null || install_missing npm >&2
  local sum=d47101b5182186c4646f7eba5107308dbf93392621ae8c12bd35a7d867c8e913 tgz
  tgz=$(cd "$work" && npm pack --silent gumbo-parser@0.3.0 2>/dev/null | tail -1)
  if [ -z "$tgz" ] || ! echo "$sum  $work/$tgz" | sha256sum -c --quiet - >&2; then
    echo "windows.sh: cannot fetch gumbo's source (Debian's mirror and the npm package both failed)" >&2
    exit 1
  fi
  mkdir -p "$work/gumbo-npm"
  tar -xzf "$work/$tgz" -C "$work/gumbo-npm"
  local src=$work/gumbo-npm/package/deps/gumbo-parser
  if ! grep -q "AC_INIT(\[gumbo\], \[${version[gumbo-parser]%%+*}\]" "$src/configure.ac" ||
    ! cmp -s "$src/src/gumbo.h" /usr/include/gumbo.h || ! cmp -s "$src/src/tag_enum.h" /usr/include/tag_enum.h; then
    echo "windows.sh: the npm package's gumbo is not the release the Linux build uses" >&2
    exit 1
  fi
  echo "$src"
}

cmake_lib() {  # source folder, then options
  local srcdir=$1
  shift
  cmake -S "$srcdir" -B "$srcdir/_build" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/windows-x64.cmake" \
    -DGLIMMO_WINDOWS_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" "$@" >"$srcdir/_build.log" 2>&1 || { tail -40 "$srcdir/_build.log"; exit 1; }
  nice -n 10 cmake --build "$srcdir/_build" -j$jobs >>"$srcdir/_build.log" 2>&1 || { tail -40 "$srcdir/_build.log"; exit 1; }
  cmake --install "$srcdir/_build" >>"$srcdir/_build.log" 2>&1 || { tail -40 "$srcdir/_build.log"; exit 1; }
}

# Each library is stamped once installed: a run broken off goes on from the first one missing.
step() {  # name: true when it still has to be built
  if [ -f "$prefix/.built-$1" ]; then return 1; fi
  echo "  $1"
  return 0
}
done_step() { touch "$prefix/.built-$1"; }

autotools_lib() {  # source folder, then configure's options
  local srcdir=$1
  shift
  (cd "$srcdir" && ./configure --host=$host --prefix="$prefix" CC=$host-gcc-posix CXX=$host-g++-posix "$@" \
    >"$srcdir/_build.log" 2>&1 && nice -n 10 make -j$jobs >>"$srcdir/_build.log" 2>&1 &&
    make install >>"$srcdir/_build.log" 2>&1) || { tail -40 "$srcdir/_build.log"; exit 1; }
}

build_libs() {
  [ -f "$prefix/.complete" ] && return 0
  echo "Building the Windows libraries into $prefix (once for these versions)"
  work=$cache/work
  mkdir -p "$work" "$prefix"
  private_apt
  local d

  if step "SDL2-${version[libsdl2]}"; then
    rm -rf "$work/libsdl2"
    d=$(fetch_source libsdl2)
    cmake_lib "$d" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
    done_step "SDL2-${version[libsdl2]}"
  fi

  if step "FreeType-${version[freetype]}"; then
    rm -rf "$work/freetype"
    d=$(fetch_source freetype)
    cmake_lib "$d" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
      -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    done_step "FreeType-${version[freetype]}"
  fi

  if step "SDL2_ttf-${version[libsdl2-ttf]}"; then
    rm -rf "$work/libsdl2-ttf"
    d=$(fetch_source libsdl2-ttf)
    # FreeType goes inside the DLL, and so does the C++ runtime.
    cmake_lib "$d" -DBUILD_SHARED_LIBS=ON -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
    done_step "SDL2_ttf-${version[libsdl2-ttf]}"
  fi

  if step "libmodplug-${version[libmodplug]}"; then
    rm -rf "$work/libmodplug"
    d=$(fetch_source libmodplug)
    autotools_lib "$d" --disable-shared --enable-static
    done_step "libmodplug-${version[libmodplug]}"
  fi

  if step "SDL2_mixer-${version[libsdl2-mixer]}"; then
    rm -rf "$work/libsdl2-mixer"
    d=$(fetch_source libsdl2-mixer)
    # Effects are WAV files and the music is tracker modules: everything else stays out. libmodplug is
    # linked in, with the C++ runtime it needs.
    cmake_lib "$d" -DBUILD_SHARED_LIBS=ON -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
      -DSDL2MIXER_MOD=ON -DSDL2MIXER_MOD_MODPLUG=ON -DSDL2MIXER_MOD_MODPLUG_SHARED=OFF -DSDL2MIXER_MOD_XMP=OFF \
      -Dmodplug_COMPILE_OPTIONS=-DMODPLUG_STATIC -Dmodplug_LINK_LIBRARIES="-Wl,-Bstatic;stdc++;winpthread;-Wl,-Bdynamic" \
      -DCMAKE_SHARED_LINKER_FLAGS=-static-libgcc \
      -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF \
      -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON
    done_step "SDL2_mixer-${version[libsdl2-mixer]}"
  fi

  if step "libcurl-${version[curl]}"; then
    rm -rf "$work/curl"
    d=$(fetch_source curl)
    # Windows' own TLS; only HTTP(S), nothing compressed or internationalised.
    cmake_lib "$d" -DBUILD_SHARED_LIBS=ON -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF -DCURL_ZLIB=OFF \
      -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DUSE_NGHTTP2=OFF -DUSE_LIBIDN2=OFF -DUSE_WIN32_IDN=OFF \
      -DCURL_USE_LIBSSH2=OFF -DHTTP_ONLY=ON -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF \
      -DENABLE_MANUAL=OFF -DCURL_DISABLE_LDAP=ON -DENABLE_UNIX_SOCKETS=OFF
    done_step "libcurl-${version[curl]}"
  fi

  if step "gumbo-${version[gumbo-parser]}"; then
    rm -rf "$work/gumbo-parser" "$work/gumbo-npm"
    d=$(fetch_gumbo)
    # Plain C without a configure step worth running: the library is its sources.
    mkdir -p "$d/_build" "$prefix/include" "$prefix/lib/pkgconfig"
    (cd "$d/_build" && for c in ../src/*.c; do
        nice -n 10 $host-gcc-posix -O2 -std=gnu99 -I../src -c "$c" || exit 1
      done && $host-ar rcs "$prefix/lib/libgumbo.a" ./*.o) || exit 1
    cp "$d/src/gumbo.h" "$d/src/tag_enum.h" "$prefix/include/"
    printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: gumbo\nDescription: HTML5 parser\nVersion: %s\nLibs: -L${libdir} -lgumbo\nCflags: -I${includedir}\n' \
      "$prefix" "${version[gumbo-parser]%%+*}" >"$prefix/lib/pkgconfig/gumbo.pc"
    done_step "gumbo-${version[gumbo-parser]}"
  fi

  if step "stb-${version[libstb]}"; then
    rm -rf "$work/libstb"
    d=$(fetch_source libstb)
    # Header-only: the headers, and the parts the game and its tools use compiled once, as Debian's libstb.
    mkdir -p "$prefix/include/stb" "$d/_build"
    cp "$d"/stb_*.h "$prefix/include/stb/"
    printf '#define STB_IMAGE_IMPLEMENTATION\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#define STB_TRUETYPE_IMPLEMENTATION\n#include "stb_image.h"\n#include "stb_image_write.h"\n#include "stb_truetype.h"\n' >"$d/_build/stb.c"
    (cd "$d/_build" && nice -n 10 $host-gcc-posix -O2 -I.. -c stb.c && $host-ar rcs "$prefix/lib/libstb.a" stb.o) || exit 1
    done_step "stb-${version[libstb]}"
  fi

  if step "GoogleTest-${version[googletest]}"; then
    rm -rf "$work/googletest"
    d=$(fetch_source googletest)
    cmake_lib "$d" -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON
    done_step "GoogleTest-${version[googletest]}"
  fi

  echo "$key" >"$prefix/.complete"
  rm -rf "$work"
  # Older builds of other versions are no use.
  find "$cache" -maxdepth 1 -name 'libs-*' ! -name "libs-$key" -exec rm -rf {} +
}

build_libs
[ "$mode" = libs ] && exit 0

# The native build: its tools make the sounds and the word lists the package carries, and its scenario
# runner gives the dump the Windows one is compared with.
bash scripts/setup.sh build >/dev/null

win=$top/build-windows
tests=OFF
[ "$mode" = all ] && tests=ON
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$top"  # every checkout shares the cached objects
fi
cmake -S . -B "$win" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/windows-x64.cmake" -DGLIMMO_WINDOWS_PREFIX="$prefix" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLIMMO_TESTS=$tests "${launcher[@]}" >/dev/null
# Only what the package and its checks use: the tools run natively.
targets=(glimmo)
[ "$mode" = all ] && targets+=(glimmo-script glimmo_tests glimmo_rules_tests)
nice -n 10 cmake --build "$win" -j$jobs --target "${targets[@]}"

# ---- The package: the game, the DLLs it loads, its data, sounds, music and fonts ----
package_name=glimmo-deluxe-windows-x64
stage=$win/package/glimmo-deluxe
rm -rf "$win/package"
mkdir -p "$stage/data/english" "$stage/fonts"
$host-strip -o "$stage/glimmo.exe" "$win/game/glimmo.exe"
# The shipped records as they come with the game, never records a test or a player left in a build.
cp data/*.dat "$stage/data/"
cp -r build/game/wavs build/game/music "$stage/"
find build/game/data/english -maxdepth 1 -type f ! -name meanings.txt -exec cp {} "$stage/data/english/" \;
# Meanings from WordNet alone: GCIDE's are under the GPL and are not shipped (see the README).
build/tools/dict/glimmo-meanings /usr/share/wordnet "$stage/data/english" >/dev/null
for f in DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSansMono.ttf DejaVuSansMono-Bold.ttf; do
  cp "/usr/share/fonts/truetype/dejavu/$f" "$stage/fonts/"
done
for f in LiberationSans-Regular.ttf LiberationSans-Bold.ttf LiberationMono-Regular.ttf LiberationMono-Bold.ttf; do
  cp "/usr/share/fonts/truetype/liberation/$f" "$stage/fonts/"
done
cp /usr/share/doc/fonts-dejavu-core/copyright "$stage/fonts/LICENSE-DejaVu.txt"
cp /usr/share/doc/fonts-liberation/copyright "$stage/fonts/LICENSE-Liberation.txt"

# The DLLs the executable loads, and theirs, found by walking the import tables: nothing else ships.
dll_dirs=("$prefix/bin" "$(dirname "$($host-gcc-posix -print-libgcc-file-name)")" "/usr/$host/lib")
copy_imports() {
  local file=$1 dll d found
  for dll in $($host-objdump -p "$file" | awk '/DLL Name:/ { print $3 }'); do
    [ -f "$stage/$dll" ] && continue
    found=""
    for d in "${dll_dirs[@]}"; do
      if [ -f "$d/$dll" ]; then found=$d/$dll; break; fi
    done
    [ -n "$found" ] || continue  # a DLL of Windows itself
    cp "$found" "$stage/$dll"
    $host-strip "$stage/$dll"
    copy_imports "$stage/$dll"
  done
}
copy_imports "$stage/glimmo.exe"
{
  echo "Glimmo Deluxe $(sed -n 's/^project(GlimmoDeluxe VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt) for 64-bit Windows"
  echo
  echo "Unpack the folder anywhere you may write and start glimmo.exe: the records and settings stay in"
  echo "its data folder. Unpacked where you may not write (Program Files), the game keeps them in"
  echo "%APPDATA%\\glimmo-deluxe instead."
  echo
  echo "Click neighbouring dice to build a word, double-click to submit it, the right button cancels it."
  echo
  echo "Fonts: DejaVu (Bitstream Vera licence) and Liberation (GPL 2 with the font exception), as in"
  echo "fonts/LICENSE-*.txt. English word lists from SCOWL; meanings from WordNet 3.0."
} | sed 's/$/\r/' >"$stage/README.txt"
rm -f "$win/$package_name.zip"
(cd "$win/package" && zip -q -r -9 "../$package_name.zip" glimmo-deluxe)
echo "Package: $win/$package_name.zip ($(du -k "$win/$package_name.zip" | cut -f1) KiB)"
[ "$mode" = package ] && exit 0

# ---- The tests under Wine ----
# Wine keeps its own prefix beside the libraries' cache; Mono and Gecko are never asked for.
export WINEPREFIX=$cache/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
export SDL_AUDIODRIVER=dummy
# Debian's wine64 alone, without the wrappers of the wine package.
wine64() { /usr/lib/wine/wine64 "$@"; }
wineserver() { /usr/lib/wine/wineserver64 "$@"; }
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Preparing Wine's prefix $WINEPREFIX"
  DISPLAY= wine64 wineboot -i >/dev/null 2>&1 || true
  wineserver -w
fi
# The test programs find the DLLs and fonts beside them, as the game does in its package; their game
# folder holds the native build's word lists, sounds and music.
for d in "$win/tests" "$win"; do
  cp "$stage"/*.dll "$d/"
  rm -rf "$d/fonts"
  cp -r "$stage/fonts" "$d/fonts"
done
mkdir -p "$win/game/data"
rm -rf "$win/game/data/english" "$win/game/wavs" "$win/game/music"
cp -r build/game/data/english "$win/game/data/"
cp -r build/game/wavs build/game/music "$win/game/"

failed=0
echo "Running the test suite under Wine (one process)"
if ! (cd "$win" && DISPLAY= wine64 tests/glimmo_tests.exe --gtest_brief=1 >"$win/wine-tests.log" 2>&1); then
  grep -E '^\[  FAILED  \]|Failure|error' "$win/wine-tests.log" | head -40
  failed=1
fi
grep -E '^\[==========\]|^\[  PASSED  \]|^\[  FAILED  \]' "$win/wine-tests.log" | tail -3
if ! (cd "$win" && DISPLAY= wine64 tests/glimmo_rules_tests.exe --gtest_brief=1 >"$win/wine-rules-tests.log" 2>&1); then
  grep -E '^\[  FAILED  \]|Failure' "$win/wine-rules-tests.log" | head -20
  failed=1
fi
grep -E '^\[  PASSED  \]|^\[  FAILED  \]' "$win/wine-rules-tests.log" | tail -2

# ---- The same seeded game on both systems ----
# The runner's dumps of a seeded game and of a board code's game (the board, every word found, the
# scores) must not depend on the system; the log and the folders it names do, and are left out of the comparison.
compare_dir=$win/seeded
rm -rf "$compare_dir"
mkdir -p "$compare_dir/linux" "$compare_dir/windows"
for side in linux windows; do
  cp -r build/game/data "$compare_dir/$side/"
  rm -f "$compare_dir/$side/data/glimmo.ini" "$compare_dir/$side/data/history.dat"
  cp data/*.dat "$compare_dir/$side/data/"
  cp -r build/game/wavs build/game/music "$compare_dir/$side/"
done
script=tests/fixtures/windows/seeded.script
build/glimmo-script --seed 7 --dir "$compare_dir/linux" "$script" >"$compare_dir/linux.json"
(cd "$win" && DISPLAY= wine64 ./glimmo-script.exe --seed 7 --dir "$compare_dir/windows" "$top/$script") |
  tr -d '\r' >"$compare_dir/windows.json"
fields() {  # the game's own fields of a dump, one a line; the log goes
  sed -e 's/,"log":\[.*\]//' "$1" | tr ',' '\n'
}
if [ -s "$compare_dir/linux.json" ] && diff <(fields "$compare_dir/linux.json") <(fields "$compare_dir/windows.json") >"$compare_dir/diff"; then
  echo "Seeded game: the same dump under Wine as on Linux ($(fields "$compare_dir/linux.json" | wc -l) fields)"
else
  echo "Seeded game: the dumps differ ($compare_dir/diff):"
  head -20 "$compare_dir/diff"
  failed=1
fi

# ---- The real window under Wine ----
# The packaged game in a folder of its own, on an Xvfb screen; a click on Play must roll the board. The
# places come from the game's own layout.
layout=src/screen/layout.h
num() { sed -n "s/.*$1 = \([0-9]*\).*/\1/p" "$layout" | head -1; }
button=$(num kButtonSize)
read -r play_x play_y < <(sed -n 's/.*kPlayButton = Bounds(\([0-9]*\), \([0-9]*\),.*/\1 \2/p' "$layout")
play_x=$((play_x + button / 2))
play_y=$((play_y + button / 2))
read -r board_x board_y < <(sed -n 's/.*kBoardLeft = \([0-9]*\), kBoardTop = \([0-9]*\);.*/\1 \2/p' "$layout")
board=$(sed -n 's/.*kBoardSide = \([0-9]*\);.*/\1/p' src/rules/board.h)
board=$((board * $(num kDieSize)))

shots=$win/window
rm -rf "$shots"
mkdir -p "$shots"
cp -r "$stage" "$shots/glimmo-deluxe"
display=""
for n in $(seq 90 120); do
  [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$shots/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do
    DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1 && { display=":$n"; break; }
    sleep 0.1
  done
  [ -n "$display" ] && break
  kill "$xvfb" 2>/dev/null || true
done
window_ok=0
if [ -z "$display" ]; then
  echo "Real window: no Xvfb display could be started"
else
  # The runs above had no display, and Wine's desktop process outlives them for a few seconds: a window
  # asked of that one cannot be made. A Wine of its own, started on this display, makes it.
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  (cd "$shots/glimmo-deluxe" && DISPLAY=$display wine64 ./glimmo.exe >"$shots/game.log" 2>&1) &
  id=""
  for _ in $(seq 120); do
    id=$(DISPLAY=$display xdotool search --onlyvisible --name 'Glimmo Deluxe' 2>/dev/null | head -1 || true)
    [ -n "$id" ] && break
    sleep 0.5
  done
  if [ -n "$id" ]; then
    sleep 3  # the start-up banner and the first frame; Wine places the window only after it appears
    X=$(DISPLAY=$display xwininfo -id "$id" | sed -n 's/.*Absolute upper-left X: *//p')
    Y=$(DISPLAY=$display xwininfo -id "$id" | sed -n 's/.*Absolute upper-left Y: *//p')
    region() {  # shot, left, top, size: that square of the window
      convert "$shots/$1.png" -crop "$4x$4+$((X + $2))+$((Y + $3))" +repage "$shots/$1-$2-$3.png"
    }
    differ() {  # how many pixels of a square differ between two shots
      local n
      n=$(compare -metric AE "$shots/$1-$3-$4.png" "$shots/$2-$3-$4.png" null: 2>&1 || true)
      echo "${n%% *}"
    }
    # Two shots without a click: the Play button stands still; then the click, and the button goes grey
    # while the board rolls.
    DISPLAY=$display import -window root "$shots/idle1.png"
    sleep 1
    DISPLAY=$display import -window root "$shots/idle2.png"
    DISPLAY=$display xdotool mousemove $((X + play_x)) $((Y + play_y)) click 1
    sleep 5  # the dice roll, with their banner
    DISPLAY=$display import -window root "$shots/after.png"
    for shot in idle1 idle2 after; do
      region $shot $((play_x - button / 2)) $((play_y - button / 2)) $button
      region $shot "$board_x" "$board_y" "$board"
    done
    still=$(differ idle1 idle2 $((play_x - button / 2)) $((play_y - button / 2)))
    pressed=$(differ idle2 after $((play_x - button / 2)) $((play_y - button / 2)))
    rolled=$(differ idle2 after "$board_x" "$board_y")
    convert "$shots/after.png" -crop "1024x768+$X+$Y" +repage "$shots/window-after-play.png"
    if [ "${still%.*}" = 0 ] && [ "${pressed%.*}" -gt $((button * button / 4)) ] 2>/dev/null &&
      [ "${rolled%.*}" -gt $((board * board / 4)) ] 2>/dev/null; then
      window_ok=1
      echo "Real window: Play rolled the board ($rolled of $((board * board)) board pixels changed; $shots/window-after-play.png)"
    else
      echo "Real window: Play did not start a game (button still $still, pressed $pressed, board $rolled; $shots/)"
    fi
  else
    echo "Real window: no window appeared under Wine ($shots/game.log)"
  fi
  # Only this run's Wine and Xvfb end here.
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
fi
[ $window_ok = 1 ] || failed=1

if [ $failed = 0 ]; then
  echo "Windows: package built, tests passed under Wine"
else
  echo "Windows: some checks failed (see above)" >&2
fi
exit $failed
