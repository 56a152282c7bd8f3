#!/bin/sh
# Times the build's content steps over a built tree (default build/): the
# clips, the training files and books, the help page, the mate problems
# judged again and the whole install tree read back. Each step makes its
# files again in a temporary folder (the --check modes), so the tree is left
# as it is. Usage: sh bench/content_bench.sh [BUILD_DIR]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build}/bin
step() {
  name=$1
  shift
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  awk -v n="$name" -v s="$start" -v e="$end" 'BEGIN { printf "%-16s %6.2f s\n", n, e - s }'
}
step clips "$bin/make_voices" --check "$root/data/voices/wording.txt" "$bin"
step training "$bin/make_training" --check "$root/data/training" "$bin"
step help "$bin/make_help" --check "$root/data/help/index.html" "$bin/help/pico2/index.html"
step mate-problems "$bin/compose_mates" --check "$root/data/training/mates.txt"
step install-check "$bin/data_check" --install "$bin"
