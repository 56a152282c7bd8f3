#!/usr/bin/env bash
# Builds the program (installing what it needs) and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/install-deps.sh
install_missing_packages
build_preset default
if [ $# -eq 0 ]; then
  set -- 5
fi
exec build/bin/perft "$@"
