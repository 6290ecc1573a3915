#!/usr/bin/env bash
# Runs one test program against a fresh, private home and removes it afterwards.
set -u
home=$(mktemp -d "${TMPDIR:-/tmp}/quillfen-test.XXXXXX")
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/data" "$home/config" "$home/common" "$home/tmp" "$home/runtime" "$home/Documents"
chmod 700 "$home/runtime"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
       XDG_DATA_DIRS="$home/common" XDG_RUNTIME_DIR="$home/runtime" TMPDIR="$home/tmp" \
       XDG_DOCUMENTS_DIR="$home/Documents" QTWEBENGINE_DISABLE_SANDBOX=1
# No session bus either: a test never reaches the keyring of whoever runs it.
unset DBUS_SESSION_BUS_ADDRESS
"$@"
