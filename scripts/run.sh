#!/usr/bin/env bash
# Builds the program (installing what it needs) and starts it; any
# arguments go to the program (a record file to open, for instance).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/install-deps.sh
install_missing_packages
build_preset default
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display to open the window on; run it under a virtual one: xvfb-run -a scripts/run.sh $*" >&2
  exit 1
fi
exec build/bin/velshen4p2 "$@"
