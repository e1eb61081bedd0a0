#!/usr/bin/env bash
# Builds the browser version (and the desktop one it is compared with), then runs its tests: under
# node, every scenario script and the autoplay of the nine missions against the desktop build's
# lines; in the system's Chromium, headless, a player's first minute in the served page. The
# pictures it takes go to build-web/shots/ (or $WC_WEB_SHOTS).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-build.sh
scripts/install-deps.sh
scripts/build.sh
# The browser driver only (puppeteer-core), at the versions in the lock file; it downloads no browser.
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node --test tests/web/
