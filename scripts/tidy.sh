#!/usr/bin/env bash
# Runs clang-tidy over every source of the test build, or over those whose path matches the given pattern.
source "$(dirname "$(readlink -f "$0")")/setup.sh"

install_packages analyse
build test
run-clang-tidy -quiet -p "$root/build/test" -extra-arg=-Wno-unknown-warning-option \
    "^$root/(src|tests|tools|bench)/.*${1:-}" || fail "clang-tidy has findings"
