#!/usr/bin/env bash
# Installs what is missing, builds and starts tivra. Without a display it
# starts a virtual one, saves a screenshot of the main window and says where.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh run
scripts/build.sh build
exe="$PWD/build/src/tivra/tivra"
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$exe"
fi
shot="$PWD/build/artifacts/tivra-main-window.png"
mkdir -p "$(dirname "$shot")"
tests/gui/xvfb_session.sh scripts/screenshot-tivra.sh "$exe" "$shot"
echo "No display found: tivra ran on a virtual display; screenshot of its main window: $shot"
