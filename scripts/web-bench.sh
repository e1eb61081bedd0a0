#!/usr/bin/env bash
# Builds the browser and the desktop versions and prints the browser version's figures beside the
# desktop's, measured in one run (bench/web/measure.mjs): simulation cost under node against native,
# frame time in headless Chromium against the native window under Xvfb, download size, time to the menu.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-build.sh
scripts/install-deps.sh
scripts/build.sh
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node bench/web/measure.mjs
