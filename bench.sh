#!/usr/bin/env bash
# Measures the release build against its speed targets, in about a minute, and fails if one is missed.
# It draws with the software rasteriser on an X server of its own, so every machine does the same work.
source "$(dirname "$(readlink -f "$0")")/scripts/setup.sh"

install_packages all
cmake -S "$root" --preset release -DTILEBANG_BENCH=ON --log-level=WARNING >/dev/null ||
    fail "configuring the benchmark failed. ${setup_hint:-}"
build release --target tilebang-bench

export LIBGL_ALWAYS_SOFTWARE=1 SDL_VIDEODRIVER=x11
# Without -noreset the server would restart between launches, and add that to each start-up.
xvfb-run --auto-servernum --server-args='-noreset -screen 0 1280x720x24' "$root/build/release/bin/tilebang-bench"
