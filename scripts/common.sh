# shellcheck shell=bash
# Sourced by the scripts beside it: moves to the project's root and offers what they share.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs=${JOBS:-$(nproc)}

# install_packages <package>...: installs those of the Debian packages that are missing.
install_packages() {
  if ! command -v dpkg-query >/dev/null; then
    echo "Not a Debian system; these must be installed by hand: $*" >&2
    return
  fi
  local package missing=() as_root=()
  for package; do
    dpkg-query --show --showformat '${Status}\n' "$package" 2>/dev/null | grep 'ok installed' >/dev/null ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  ((EUID == 0)) || as_root=(sudo)
  echo "Installing ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure <preset>: installs what that build and its tests need, and sets up build/<preset>.
configure() {
  local packages=(cmake ninja-build ccache pkg-config libasio-dev ffmpeg)
  if [[ $1 == windows ]]; then
    packages+=(g++-mingw-w64-x86-64-posix googletest dpkg-dev wine wine64 xvfb)
    # What the packaging tries the zip with, which its readme names.
    packages+=(clang lld llvm unzip)
    # What FFmpeg's own build needs.
    packages+=(make nasm)
  elif [[ $1 == fuzz ]]; then
    packages=(cmake ninja-build ccache libasio-dev libjsoncpp-dev g++ mold clang libclang-rt-14-dev llvm)
  else
    packages+=(g++ mold libjsoncpp-dev libgtest-dev iproute2)
    # The player, and the display that its tests show pictures on.
    packages+=(libavcodec-dev libavutil-dev libswscale-dev libsdl2-dev libxcb1-dev xvfb)
  fi
  install_packages "${packages[@]}"
  cmake --preset "$1" --log-level=WARNING >/dev/null
}

# build <preset> [<target>]: everything, unless a target is named.
build() {
  configure "$1"
  cmake --build --preset "$1" --parallel "$jobs" --target "${2:-all}"
}
