#!/usr/bin/env bash
# Installs what the upload benchmark compares against (not needed by the tests).
set -euo pipefail
missing=()
for tool in s3cmd rclone; do command -v "$tool" >/dev/null 2>&1 || missing+=("$tool"); done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then apt-get update -q && apt-get install -y -q --no-install-recommends "${missing[@]}"
    else sudo apt-get update -q && sudo apt-get install -y -q --no-install-recommends "${missing[@]}"; fi
fi
