#!/usr/bin/env bash
# Installs what is missing, builds the browser version and serves it on 127.0.0.1 (the address is
# printed) with the headers its threads need; open it in a browser on this machine.
# Options: --port N (default: a free one). WC_WEB_BUILD_DIR as for scripts/web-build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-build.sh
exec node scripts/web-server.mjs "${WC_WEB_BUILD_DIR:-build-web}" "$@"
