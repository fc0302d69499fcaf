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

# install_packages play|all|analyse: calls apt, and sudo, only when something is missing.
install_packages() {
    local wanted missing installed as_root=()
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
        command -v sudo >/dev/null || fail "sudo is missing. As root, run: apt-get install ${missing[*]}"
        as_root=(sudo)
    fi
    echo "Installing ${missing[*]}" >&2
    "${as_root[@]}" apt-get update -qq || echo "tilebang: apt-get update failed; trying the lists at hand" >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
        fail "could not install: ${missing[*]}"
}

# build PRESET [OPTIONS OF cmake --build]
build() {
    local dir=$root/build/$1
    if [[ ! -f $dir/build.ninja ]]; then
        cmake -S "$root" --preset "$1" --log-level=WARNING >&2 ||
            fail "configuring the $1 build failed. ${setup_hint:-}"
    fi
    # A compiler process takes up to a gigabyte, so a small machine runs fewer than it has cores.
    local jobs gigabytes
    jobs=$(nproc)
    gigabytes=$(awk '/^MemTotal/ { print int($2 / 1048576) }' /proc/meminfo 2>/dev/null || echo "$jobs")
    ((gigabytes >= jobs)) || jobs=$((gigabytes > 0 ? gigabytes : 1))
    cmake --build "$dir" "${@:2}" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$jobs}" >&2 ||
        fail "the $1 build failed. ${setup_hint:-}"
}
