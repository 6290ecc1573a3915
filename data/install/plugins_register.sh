#!/bin/sh
# Registers every plug-in library of this install for the current user.
dir=$(dirname "$(readlink -f "$0")")
status=0
for info in "$dir"/Plugins/*/info.ini; do
    [ -f "$info" ] || continue
    folder=$(dirname "$info")
    name=$(sed -n 's/^FileName=\(.*\)\r*$/\1/p' "$info" | tr -d '\r' | head -n 1)
    [ -n "$name" ] || continue
    lib="$folder/$name.so"
    [ -f "$lib" ] || continue
    if "$dir/regsvr" /s "$lib"; then
        echo "Registered $lib"
    else
        echo "Could not register $lib" >&2
        status=1
    fi
done
exit $status
