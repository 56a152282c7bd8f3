#!/usr/bin/env bash
# Builds the program (installing what it needs) and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/install-deps.sh
install_missing_packages
build_preset default
# Until the game window exists, the most complete program is the engine's
# command-line driver: by default it plays a game against itself.
if [ $# -eq 0 ]; then
  set -- selfplay --levels 2,3 --seed 1
fi
exec build/bin/engine-cli "$@"
