# Shared set-up of scripts/run and scripts/test, sourced by both: installs
# the Debian packages that are missing (through sudo when not root) and
# configures and builds a build folder.

QV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What the game's build needs: compiler and build tools and the libraries the
# game links.
QV_PLAYER_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libpng-dev zlib1g-dev libogg-dev libvorbis-dev)
# What the rest of the build needs besides: the test and benchmark
# frameworks, and what the picture generator draws text with.
QV_BUILD_PACKAGES=("${QV_PLAYER_PACKAGES[@]}" libgtest-dev libgmock-dev googletest libbenchmark-dev
  libfreetype-dev fonts-dejavu-core fonts-dejavu-extra)
# What the sanitizer build needs besides: clang, whose AddressSanitizer and
# UndefinedBehaviorSanitizer build also holds the libFuzzer programs.
QV_SANITIZER_PACKAGES=(clang libclang-rt-14-dev)
# What the window tests need besides: a virtual X display, synthetic input,
# window information and screenshots.
QV_TEST_PACKAGES=(xvfb xdotool x11-apps x11-utils imagemagick)

qv_as_root() {
  if [[ $(id -u) -eq 0 ]]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "Installing packages needs root or sudo: $*" >&2
    return 1
  fi
}

# Installs those of the given packages that are not installed yet.
qv_install_packages() {
  local missing=() package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  if ((${#missing[@]} == 0)); then return 0; fi
  echo "Installing ${missing[*]}"
  qv_as_root env DEBIAN_FRONTEND=noninteractive apt-get update
  qv_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# qv_build FOLDER TARGET [configure options...]: configures the build folder
# (relative to the checkout) and builds TARGET ("all" for everything) on
# every core.
qv_build() {
  local folder=$QV_ROOT/$1 target=$2
  shift 2
  cmake -S "$QV_ROOT" -B "$folder" "$@"
  cmake --build "$folder" --target "$target" -j "$(nproc)"
}

# qv_build_sanitized TARGET [configure options...]: builds TARGET in
# build-test/ with clang, in Debug, with AddressSanitizer and
# UndefinedBehaviorSanitizer and the fuzz programs, warnings as errors; the
# tests, the soak and CI's short fuzz runs share this one build.
qv_build_sanitized() {
  local target=$1
  shift
  qv_build build-test "$target" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DQV_FUZZ=ON -DQV_WERROR=ON "$@"
}
