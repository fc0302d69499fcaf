# shellcheck shell=bash
# Set-up steps shared by the scripts that build. Source it; it leaves the working directory alone.

set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

fail() {
    echo "tilebang: $*" >&2
    exit 1
}

# list_packages play|all|analyse: what playing needs; with what all tests need; with the analysis tools too.
list_packages() {
    local -A last=([play]='/^# To test/' [all]='/^# To fuzz/' [analyse]='$')
    sed -n "1,${last[$1]}p" "$root/packages.txt" | grep -v -e '^#' -e '^$'
}

# install_packages play|all|analyse: calls apt, and sudo, only when something is missing. What apt says goes
# to a log, which is shown only if the install fails.
install_packages() {
    local wanted missing installed as_root=() log=$root/build/install.log
    [[ -f $root/packages.txt ]] ||
        fail "$root/packages.txt is missing, so nothing is installed: it lists what the game needs"
    mapfile -t wanted < <(list_packages "$1")
    if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
        # Nothing can be installed here, but the libraries may be present under other names.
        setup_hint="There is no apt here. Install your system's equivalents of these Debian packages: ${wanted[*]}"
        return
    fi

    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' "${wanted[@]}" 2>/dev/null || true)
    mapfile -t missing < <(printf '%s\n' "${wanted[@]}" | grep -vxFf <(sed -n 's/^installed //p' <<<"$installed"))
    ((${#missing[@]})) || return 0

    if ((EUID != 0)); then
        command -v sudo >/dev/null ||
            fail "this user cannot install ${missing[*]}, as there is no sudo here. Someone who may install would
run, as root:
    apt-get install ${missing[*]}"
        as_root=(sudo)
    fi
    echo "Installing ${missing[*]}" >&2
    mkdir -p "$root/build"
    # One call of sudo, so that it asks for a password once at most, on the terminal itself. The names are the
    # shell's arguments, not its text. Its first line tells that sudo let it run.
    local started="tilebang: running apt-get as root"
    # shellcheck disable=SC2016 # the inner shell expands them
    if ! "${as_root[@]}" sh -c 'echo "$1" && shift
        apt-get update -qq || echo "tilebang: apt-get update failed; trying the lists at hand"
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@"' \
        - "$started" "${missing[@]}" >"$log" 2>&1; then
        cat "$log" >&2
        grep -qxF "$started" "$log" ||
            fail "sudo did not let this user install ${missing[*]}: what it said is above. Someone who may install
would run:
    sudo apt-get install ${missing[*]}"
        fail "could not install: ${missing[*]}. What apt said is above, and in $log"
    fi
}

# Shows what a step wrote to `log`, less the build's progress lines, and fails naming the log.
fail_with_log() {
    grep -v '^\[[0-9]*/[0-9]*\] ' "$1" >&2 || true
    fail "$2 What it said is above, and in $1. ${setup_hint:-}"
}

# build PRESET [OPTIONS OF cmake --build]: one line on the terminal, and the rest in a log. Two scripts that
# start at once build one after the other, as two builds in one folder would spoil each other.
build() {
    local dir=$root/build/$1 log=$root/build/$1.log lock
    mkdir -p "$root/build"
    exec {lock}>"$root/build/$1.lock"
    if command -v flock >/dev/null && ! flock -n "$lock"; then
        echo "Waiting for another build of $1 to end" >&2
        flock "$lock"
    fi
    if [[ ! -f $dir/build.ninja ]]; then
        echo "Configuring $1" >&2
        cmake -S "$root" --preset "$1" --log-level=WARNING >"$log" 2>&1 ||
            fail_with_log "$log" "configuring the $1 build failed."
    fi
    # A compiler process takes up to a gigabyte, so a small machine runs fewer than it has cores.
    local jobs gigabytes
    jobs=$(nproc)
    gigabytes=$(awk '/^MemTotal/ { print int($2 / 1048576) }' /proc/meminfo 2>/dev/null || echo "$jobs")
    ((gigabytes >= jobs)) || jobs=$((gigabytes > 0 ? gigabytes : 1))
    echo "Building $1" >&2
    cmake --build "$dir" "${@:2}" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$jobs}" >"$log" 2>&1 ||
        fail_with_log "$log" "the $1 build failed."
    exec {lock}>&-
}
