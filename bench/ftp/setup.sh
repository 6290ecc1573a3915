#!/usr/bin/env bash
# Installs what the FTP benchmark compares against (not needed by the tests).
set -euo pipefail
if ! command -v lftp >/dev/null 2>&1; then
    if [ "$(id -u)" -eq 0 ]; then apt-get update -q && apt-get install -y -q lftp
    else sudo apt-get update -q && sudo apt-get install -y -q lftp; fi
fi
