#!/usr/bin/env bash
# Installs the build in $1 and moves the tree, checks that it has the reference pages that its headers name,
# then builds and runs a C program against it in both ways that an application can: with the CMake package
# and with pkg-config.
set -euo pipefail

consumer=$(dirname "$0")/consumer
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$1" --prefix "$work/installed"
mv "$work/installed" "$work/tree"
"$(dirname "$0")/reference_pages.sh" "$work/tree"

cmake -S "$consumer" -B "$work/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/tree"
cmake --build "$work/build"
"$work/build/consumer"

PKG_CONFIG_PATH=$(find "$work/tree" -name pkgconfig)
export PKG_CONFIG_PATH
read -ra flags < <(pkg-config --cflags --libs quarvel)
cc -std=c99 "$consumer/main.c" "${flags[@]}" -o "$work/consumer"
LD_LIBRARY_PATH=$(pkg-config --variable=libdir quarvel) "$work/consumer"
