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

# missing_packages play|all|analyse: those of the group that dpkg does not have installed, one per line.
missing_packages() {
    local wanted installed
    mapfile -t wanted < <(list_packages "$1")
    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' "${wanted[@]}" 2>/dev/null || true)
    printf '%s\n' "${wanted[@]}" | grep -vxFf <(sed -n 's/^installed //p' <<<"$installed") || true
}

# install_command play|all|analyse [sudo]: the one command that someone who may install would type for what
# this user's scripts need, as install_packages installs it: without recommends, and without questions. The
# names are wrapped inside the command to fit 80 columns, so that no sentence around it need break. The game
# and its tests go together, so that ./test.sh after ./run.sh does not ask again.
install_command() {
    local group=$1 as_root=${2:+$2 } names=() line='       ' name
    [[ $group == analyse ]] || group=all
    mapfile -t names < <(missing_packages "$group")
    printf '    %sapt-get update && %sapt-get install -y --no-install-recommends' "$as_root" "$as_root"
    for name in "${names[@]}"; do
        name=$(printf '%q' "$name")
        if ((${#line} + 1 + ${#name} > 78)); then
            printf ' \\\n%s' "$line"
            line='       '
        fi
        line+=" $name"
    done
    printf ' \\\n%s\n' "$line"
}

# refuse_install play|all|analyse WHY [sudo]: fails, saying why this user cannot install, and what someone who
# may install would run for them. Each sentence stays whole, within 80 columns where it can.
refuse_install() {
    local whom="./run.sh, ./test.sh and ./bench.sh" who="root"
    [[ $1 != analyse ]] || whom="every script here"
    [[ -z ${3:-} ]] || who="someone who may install"
    printf 'tilebang: %s\n' "$2" >&2
    echo "For $whom, $who can run:" >&2
    install_command "$1" "${3:-}" >&2
    echo "Then run this script again." >&2
    exit 1
}

# install_packages play|all|analyse: calls apt, and sudo, only when something is missing. What apt says goes
# to a log, which is shown only if the install fails.
install_packages() {
    local wanted missing as_root=() log=$root/build/install.log
    [[ -f $root/packages.txt ]] ||
        fail "$root/packages.txt is missing, so nothing is installed: it lists what the game needs"
    if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
        # Nothing can be installed here, but the libraries may be present under other names.
        mapfile -t wanted < <(list_packages "$1")
        setup_hint="There is no apt here. Install your system's equivalents of these Debian packages: ${wanted[*]}"
        return
    fi
    mapfile -t missing < <(missing_packages "$1")
    ((${#missing[@]})) || return 0

    local how="as root"
    if ((EUID != 0)); then
        command -v sudo >/dev/null ||
            refuse_install "$1" "there is no sudo here, so this user cannot install packages."
        as_root=(sudo)
        how="as root through sudo"
    fi
    local packages="${#missing[@]} packages"
    ((${#missing[@]} > 1)) || packages="1 package"
    echo "Installing $packages that this script needs, $how" >&2
    mkdir -p "$root/build"
    # One call of sudo, so that it asks for a password once at most, on the terminal itself. The names are the
    # shell's arguments, not its text. Its first line tells that sudo let it run, and another where the install
    # begins. In the C locale, what sudo and apt say can be told apart below, whatever language the player reads.
    local started="tilebang: running apt-get as root" installing="tilebang: installing"
    # shellcheck disable=SC2016 # the inner shell expands them
    LC_ALL=C "${as_root[@]}" sh -c 'echo "$1" && shift
        export LC_ALL=C
        apt-get update -qq || echo "tilebang: apt-get update failed; trying the lists at hand"
        echo "$1" && shift
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@"' \
        - "$started" "$installing" "${missing[@]}" >"$log" 2>&1 && return

    if ! grep -qxF "$started" "$log"; then
        # sudo never ran apt: what it said is a line or two, and tells which of three reasons it was.
        cat "$log" >&2
        local refused="sudo refused the password, so nothing is installed."
        refused+=$'\n'"Running this script again asks for it again."
        local no_terminal="sudo needs a password, and there is no terminal here to ask for it."
        no_terminal+=$'\n'"Nothing is installed: run this script again in a terminal."
        grep -qe 'incorrect password attempt' -e 'no password was provided' "$log" && fail "$refused"
        grep -q 'a terminal is required' "$log" && refuse_install "$1" "$no_terminal" sudo
        refuse_install "$1" "sudo does not let this user install packages, so nothing is installed." sudo
    fi
    # Without the mirror, apt says so for each list and then for each package, or, with no lists yet, that it
    # cannot find them. A mirror that only some other source of this machine's lists is on is not to blame for
    # an install that failed otherwise. The first such line names the mirror, and why.
    local unreachable='Temporary failure resolving|Could not resolve|Could not connect|Failed to connect|'
    unreachable+='Connection timed out|Connection refused|Network is unreachable|No route to host'
    local install_said
    install_said=$(sed -n "/^$installing\$/,\$p" "$log")
    if grep -qE "$unreachable" <<<"$install_said" ||
        { grep -q 'Unable to locate package' <<<"$install_said" && grep -qE "$unreachable" "$log"; }; then
        echo "tilebang: the package mirror could not be reached, so nothing is installed." >&2
        echo "Check that this machine is online, then run this script again. apt said first:" >&2
        grep -m 1 -E "$unreachable" "$log" >&2
        fail "all that it said is in $log."
    fi
    grep -vxF -e "$started" -e "$installing" "$log" >&2
    fail "apt-get could not install the packages."$'\n'"What it said is above, and in $log."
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
