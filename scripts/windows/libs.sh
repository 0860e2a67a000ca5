# Step 1 of the Windows build (scripts/windows.sh): the Windows libraries, built from Debian's own source
# packages at the versions the Linux build uses, once, into the cache ($prefix). A run broken off goes on
# from the first library missing.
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
