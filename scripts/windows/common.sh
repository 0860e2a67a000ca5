# The Windows build's common ground, sourced by scripts/windows.sh: the toolchain, the versions of the
# libraries (those the Linux build uses) and the cache they are built into.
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
[ "$mode" = all ] && install_missing wine64 xvfb xauth xdotool imagemagick x11-utils unzip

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
