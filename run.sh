#!/usr/bin/env bash
# Installs what is missing, builds, and plays against a server on this machine.
#   ./run.sh [client options]    see ./run.sh --help
#   ./run.sh --build-only
source "$(dirname "$(readlink -f "$0")")/scripts/setup.sh"

usage() {
    cat <<EOF
Usage: $0 [--build-only | CLIENT OPTIONS]

Installs what is missing, builds, and plays. Unless --address-service names a server, it plays on this machine's
server: the one that already keeps the accounts, or else one that it starts on port 9001, and stops when the
game ends. Your login goes to that server alone, by any of this machine's names: localhost is this machine.

  --build-only    installs and builds, and starts nothing

EOF
    if [[ -x $bin/tilebang ]]; then
        echo "The client's options:"
    else
        echo "The client's options, once it is built (a few minutes the first time):"
    fi
}

bin=$root/build/release/bin

# TILEBANG_AS_BUILT=1 plays the programs as they are built, installing and building nothing: the tests of this
# script use it, as other tests run those programs meanwhile.
set_up() {
    if [[ -n ${TILEBANG_AS_BUILT:-} ]]; then
        [[ -x $bin/tilebang && -x $bin/tilebang-server ]] ||
            fail "TILEBANG_AS_BUILT is set, and $bin has no programs: run ./test.sh or cmake --build build/release"
        return
    fi
    install_packages play
    build release
}

# The script's own usage needs nothing built; the client's options come from the client itself.
for option in "$@"; do
    case $option in
        -h | --help)
            usage
            set_up
            # Its own usage line would name the binary, which is not what one types here.
            "$bin/tilebang" --help | sed '1,/^Options:/d'
            exit "${PIPESTATUS[0]}"
            ;;
    esac
done

set_up

needs_server=true
named=""
previous=""
for option in "$@"; do
    case $option in
        --build-only) exit 0 ;;
        --address-service=*) named=${option#*=} needs_server=false ;;
        --address-service | --version) needs_server=false ;;
    esac
    [[ $previous != --address-service ]] || named=$option
    previous=$option
done

# The folder that the server keeps its accounts in when it is given none, found as the server finds it.
# A window's --data-dir holds that window's settings and login only.
server_folder() {
    if [[ ${XDG_DATA_HOME:-} == /* ]]; then
        echo "$XDG_DATA_HOME/tilebang"
    else
        echo "${HOME:-.}/.local/share/tilebang"
    fi
}

# Sets `address` to where the server of that folder listens, as this machine reaches it, and `holder` to its
# process: the client knows it by the process that holds the folder, listening there. Fails with status 2 while
# a server that has just started on the folder has yet to say where it listens.
find_own_server() {
    local found
    found=$("$bin/tilebang" --own-server) || return
    address=${found% *} holder=${found##* }
}

# Whether anything takes a connection at host:port.
answers() {
    (exec 3<>"/dev/tcp/${1%:*}/${1##*:}") 2>/dev/null
}

stop_children() {
    local children
    children=$(jobs -p)
    # shellcheck disable=SC2086
    [[ -z $children ]] || kill $children 2>/dev/null || true
    wait
}
trap stop_children EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Starts the server, and sets `address` to where it listens, 127.0.0.1:9001 by default. One that finds the
# folder held by a server that has just started ends once that one says where it listens.
start_server() {
    local server deadline=$((SECONDS + 15))
    "$bin/tilebang-server" --allow-debug &
    server=$!
    # It says where it listens within moments, or waits at most 10 s for another that holds the folder.
    until find_own_server; do
        kill -0 "$server" 2>/dev/null || break
        ((SECONDS < deadline)) || fail "the local server did not say in $(server_folder) where it listens"
        sleep 0.02
    done
    [[ ${holder:-} != "$server" ]] || return 0
    wait "$server" || true
    find_own_server || fail "the local server did not start"
    echo "Another window has just started the server of $(server_folder): playing on it, at $address." >&2
}

# A window that names the server of this machine's folder plays with the one login that a plain window keeps.
if [[ -n $named ]] && "$bin/tilebang" --own-server --address-service "$named" >/dev/null 2>&1; then
    echo "That is the server of $(server_folder): playing with the login that $0 keeps for it." >&2
fi

if $needs_server; then
    # A mistyped option is named before any server starts.
    "$bin/tilebang" --check-options "$@"
    found=0
    find_own_server || found=$?
    if ((found == 0)); then
        echo "The server of $(server_folder) is already running: playing on it, at $address." >&2
    elif ((found != 2)) && answers 127.0.0.1:9001; then
        # Another folder's server, another user's among them, is never sent this one's login.
        fail "port 9001 is taken by a program other than the server of $(server_folder), such as another user's.
Stop it, or play on other ports. The first command keeps running, so give it a terminal of its own, and type
the second in another:
    $bin/tilebang-server --http-port 9101 --game-port 9677
    $0 --address-service 127.0.0.1:9101"
    else
        start_server
    fi
    set -- --address-service "$address" "$@"
fi

# In the background, so that a signal to this script is acted on at once.
"$bin/tilebang" "$@" &
wait $!
