# Installs the Debian packages the build needs, when any is missing.
# Sourced by run.sh and test.sh.

shogi_packages=(
  cmake ninja-build g++ clang libclang-rt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libsdl2-dev fonts-ipafont-gothic fonts-ipafont-mincho
  libssl-dev sox espeak-ng imagemagick netpbm
  clang-format
)

install_missing_packages() {
  local missing=()
  local pkg
  for pkg in "${shogi_packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
}

build_preset() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$(nproc)"
}
