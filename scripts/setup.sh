#!/usr/bin/env bash
# Installs the Debian 12 packages Tessaly needs (only the missing ones), then configures and
# builds into build/ (or $TESSALY_BUILD_DIR). Quiet and quick when everything is already there.
# Extra arguments go to the CMake configure step.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    build-essential cmake pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-multimedia-dev
    zlib1g-dev libsqlite3-dev libx11-dev libxtst-dev
    libgtest-dev googletest
    fonts-wqy-microhei
    xvfb xauth openbox
    qt6-translations-l10n desktop-file-utils
    qt6-l10n-tools qt6-tools-dev
    fairy-stockfish
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo=()
    if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

build_dir=${TESSALY_BUILD_DIR:-build}
if [[ ! -f "$build_dir/CMakeCache.txt" ]]; then
    cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
elif (($#)); then
    cmake -S . -B "$build_dir" "$@" >/dev/null
fi
# Show the compiler's output only when the build fails.
log="$build_dir/build.log"
if ! cmake --build "$build_dir" --parallel "$(nproc)" >"$log" 2>&1; then
    cat "$log"
    echo "Build failed (log: $log)" >&2
    exit 1
fi
