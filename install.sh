#!/bin/sh
# Installs on Debian what the suite needs, after refreshing the package lists:
#   sh install.sh          the build set (compiler, CMake, Ninja, X11 headers)
#   sh install.sh tests    the build set and the test set (GoogleTest, Xvfb, xdotool, X fonts, Ghostscript)
# As root it runs apt-get itself; as another user it goes through sudo.
set -eu

build_set="g++ cmake ninja-build libx11-dev"
test_set="libgtest-dev xvfb xdotool xfonts-base ghostscript"

case "${1:-}" in
"") packages=$build_set ;;
tests) packages="$build_set $test_set" ;;
*)
    echo "usage: sh install.sh [tests]" >&2
    exit 2
    ;;
esac

if [ "$(id -u)" -eq 0 ]; then
    as_root=""
else
    as_root="sudo"
fi
$as_root env DEBIAN_FRONTEND=noninteractive apt-get update
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y $packages
