#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds and runs every test.
# Options go to CTest: ./test.sh -L match, ./test.sh -R WaitingRoom
source "$(dirname "$(readlink -f "$0")")/scripts/setup.sh"
cd "$root"

install_packages all
scripts/format.sh --check || fail "the formatting differs; scripts/format.sh mends it"
build release
build test
ctest --preset test --parallel "$(nproc)" "$@" || fail "tests failed"
