#!/usr/bin/env bash
# Set-up for a Debian 12 machine: installs what is missing, builds the game folder, then plays or tests.
#   scripts/setup.sh play   build and start the game
#   scripts/setup.sh test   build and run the whole test suite
# GLIMMO_SANITIZE=1 builds and tests everything with AddressSanitizer and UBSan (in build-asan/).
set -euo pipefail
mode=${1:-play}
case "$mode" in play|test|build) ;; *) echo "usage: $0 play|test|build" >&2; exit 2 ;; esac
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

# Building and playing need these; the tests add their own tools, which a player never needs.
packages=(build-essential cmake pkg-config libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libx11-dev libstb-dev
  fonts-liberation fonts-dejavu-core scowl libcurl4-openssl-dev libgumbo-dev wordnet-base dict-gcide zlib1g-dev
  hunspell-tools hunspell-en-us hunspell-en-gb)
tests=ON
if [ "$mode" = play ]; then
  tests=OFF
else
  packages+=(libgtest-dev libbenchmark-dev xfonts-base xvfb xauth xdotool imagemagick clang clang-format hunspell
    lintian desktop-file-utils appstream man-db)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The house style (.clang-format): the tests fail on any C++ file of these folders that clang-format would
# change, before anything is built. `clang-format -i FILE` writes it in the style.
if [ "$mode" = test ]; then
  style_files=()
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t style_files < <(git ls-files -- {src,tools,tests,bench}/'*'.{cpp,h})
  else
    mapfile -t style_files < <(find src tools tests bench -name '*.cpp' -o -name '*.h' | sort)
  fi
  if ! clang-format --dry-run -Werror "${style_files[@]}"; then
    echo "setup.sh: the files above are not in the house style; run clang-format -i on them" >&2
    exit 1
  fi
fi

build=build
cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
# A compiler cache, where the machine has one, serves every checkout of the project wherever it lies.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$top"
fi
if [ "${GLIMMO_SANITIZE:-0}" = 1 ]; then
  build=build-asan
  cmake_args=(-DCMAKE_BUILD_TYPE=Debug -DGLIMMO_SANITIZE=ON)
fi
# A build folder made for playing is given the tests when they are asked for; one that has them keeps them.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" "${cmake_args[@]}" "${launcher[@]}" -DGLIMMO_TESTS=$tests >/dev/null
elif [ $tests = ON ] && grep -q '^GLIMMO_TESTS:BOOL=OFF' "$build/CMakeCache.txt"; then
  cmake -S . -B "$build" -DGLIMMO_TESTS=ON >/dev/null
fi
cmake --build "$build" -j2

# English is built from the system's word lists, and again whenever its hand-kept lists, the script or
# the builder have changed since; its meanings from the system's WordNet (and GCIDE where WordNet has
# none), for the words of those lists, whenever the lists were built anew.
game="$build/game"
english="$game/data/english/7.dic"
if [ ! -f "$english" ] || [ -n "$(find tools/dict/exclude tools/dict/include -name 'english*.txt' -newer "$english" 2>/dev/null)" ] ||
  [ -n "$(find scripts/languages.sh "$build/tools/dict/glimmo-dict" -newer "$english" 2>/dev/null)" ]; then
  GLIMMO_DICT="$top/$build/tools/dict/glimmo-dict" bash scripts/languages.sh english "$game/data"
  rm -f "$game/data/english/meanings.txt"
fi
if [ ! -f "$game/data/english/meanings.txt" ]; then
  "$build/tools/dict/glimmo-meanings" --gcide-index /usr/share/dictd/gcide.index \
    --gcide-dict /usr/share/dictd/gcide.dict.dz /usr/share/wordnet "$game/data/english"
fi

case "$mode" in
  play)
    cd "$game"
    exec ./glimmo
    ;;
  test)
    (cd "$build" && ctest --output-on-failure -j2)
    # The fuzz harnesses of the file readers need clang; their committed corpora are run once.
    if [ "${GLIMMO_SANITIZE:-0}" != 1 ]; then
      [ -f build-fuzz/CMakeCache.txt ] ||
        CC=clang CXX=clang++ cmake -S . -B build-fuzz -DGLIMMO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          "${launcher[@]}" >/dev/null
      cmake --build build-fuzz --target fuzzers -j2
      (cd build-fuzz && ctest --output-on-failure -R '^fuzz_corpus_')
    fi
    ;;
esac
