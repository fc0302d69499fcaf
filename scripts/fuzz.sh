#!/usr/bin/env bash
# scripts/fuzz.sh [TARGET|all] [SECONDS]: fuzzes a target of tests/fuzz/targets.h, or each in turn.
# A find is left in build/fuzz/finds/. To see its steps:
#     TILEBANG_FUZZ_TARGET=versus TILEBANG_FUZZ_TRACE=1 build/fuzz/bin/tilebang-fuzz FILE
# Once it is mended, shorten it and keep it in tests/fuzz/cases/TARGET/, where ./test.sh replays it.
source "$(dirname "$(readlink -f "$0")")/setup.sh"
cd "$root"

targets=(server lookup startup lobby room versus tutorial)
[[ ${1:-all} == all ]] || targets=("$1")

install_packages analyse
build fuzz --target tilebang-fuzz

for target in "${targets[@]}"; do
    corpus=build/fuzz/corpus/$target
    mkdir -p "$corpus" build/fuzz/finds
    [[ ! -d tests/fuzz/cases/$target ]] || cp "tests/fuzz/cases/$target"/* "$corpus"
    # Leaks are looked for once, at the end: doing so after each input takes longer than the input.
    TILEBANG_FUZZ_TARGET=$target nice build/fuzz/bin/tilebang-fuzz "$corpus" \
        -max_total_time="${2:-600}" -max_len=4000 -entropic=0 -detect_leaks=0 -timeout=60 -malloc_limit_mb=256 \
        -artifact_prefix="build/fuzz/finds/$target-" -print_final_stats=1 || fail "$target has a find"
done
