# Step 2 of the Windows build (scripts/windows.sh): the game cross-built, and its zip.

# The native build first: its tools make the sounds and the word lists the package carries, and its
# scenario runner gives the dump the Windows one is compared with and the layout the window check clicks by.
# Then the Windows build of the game (and, for the checks, its tests and scenario runner).
build_game() {
  bash scripts/setup.sh build >/dev/null
  win=$top/build-windows
  local tests=OFF launcher=() targets=(glimmo)
  if [ "$mode" = all ]; then
    tests=ON
    targets+=(glimmo-script glimmo_tests glimmo_rules_tests)
  fi
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="$top"  # every checkout shares the cached objects
  fi
  cmake -S . -B "$win" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/windows-x64.cmake" -DGLIMMO_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLIMMO_TESTS=$tests "${launcher[@]}" >/dev/null
  # Only what the package and its checks use: the tools run natively.
  nice -n 10 cmake --build "$win" -j$jobs --target "${targets[@]}"
}

# The DLLs a file loads, and theirs, found by walking the import tables: nothing else ships.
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

# The licence texts the parts ask to go with every copy, in full: the game's own statement (which names
# each file's licence), the texts Debian keeps in one place, and the complete statement of each part as
# Debian ships it with the very source the part is built from.
copy_licences() {
  local dir=$stage/licenses name package
  mkdir -p "$dir"
  cp dist/copyright "$dir/COPYRIGHT.txt"
  for name in GPL-3 GPL-2 Apache-2.0; do cp "/usr/share/common-licenses/$name" "$dir/$name.txt"; done
  for name in SDL2:libsdl2-dev SDL2_mixer:libsdl2-mixer-dev libmodplug:libmodplug-dev SDL2_ttf:libsdl2-ttf-dev \
    FreeType:libfreetype-dev curl:libcurl4-openssl-dev gumbo:libgumbo-dev stb:libstb-dev \
    mingw-w64:mingw-w64-common GCC-runtime:gcc-mingw-w64-base DejaVu:fonts-dejavu-core \
    Liberation:fonts-liberation; do
    package=${name#*:}
    cp "/usr/share/doc/$package/copyright" "$dir/${name%%:*}.txt"
  done
  # Read on Windows, where a line ends in CR LF.
  sed -i 's/\r*$/\r/' "$dir"/*.txt
}

# The zip: the game, the DLLs it loads, its data (the records as defaults), sounds, music, fonts, licences,
# README.txt and the stamp that tells a player's copies of the data to renew themselves.
make_package() {
  local version_text f
  version_text=$(cat "$win/version.txt")
  package_name=glimmo-deluxe-$version_text-windows-x64
  stage=$win/package/glimmo-deluxe
  rm -rf "$win/package"
  mkdir -p "$stage/data/english" "$stage/data/defaults" "$stage/fonts"
  $host-strip -o "$stage/glimmo.exe" "$win/game/glimmo.exe"
  # The shipped records as they come with the game, never records a test or a player left in a build; as
  # defaults, so a zip unpacked over an older folder brings none to replace the player's.
  cp data/hiscores.dat data/bestword.dat "$stage/data/defaults/"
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
  dll_dirs=("$prefix/bin" "$(dirname "$($host-gcc-posix -print-libgcc-file-name)")" "/usr/$host/lib")
  copy_imports "$stage/glimmo.exe"
  copy_licences
  sed 's/\r*$/\r/' "$win/README.txt" >"$stage/README.txt"
  # The version and a digest of the word lists, effects and music: a change of either renews the copies
  # a read-only install's players hold in %APPDATA%.
  printf 'Glimmo Deluxe %s %s\r\n' "$version_text" \
    "$(cd "$stage" && find data/english wavs music -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum |
      sha256sum | cut -c1-16)" >"$stage/package.stamp"
  rm -f "$win"/glimmo-deluxe-*-windows-x64.zip
  (cd "$win/package" && zip -q -r -9 "../$package_name.zip" glimmo-deluxe)
  zip_file=$win/$package_name.zip
  echo "Package: $zip_file ($(du -k "$zip_file" | cut -f1) KiB)"
}
